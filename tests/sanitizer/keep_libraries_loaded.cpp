// Preloaded into the sanitizer build's editor tests: libraries stay loaded until the process
// ends. The graphics driver is loaded and unloaded by the EGL library; memory it leaves behind
// would be reported at exit from a module no longer mapped, with no name to tell it from ours.
// Kept loaded, the driver tidies up as it does in a normal run, and any leak carries its name.
extern "C" int dlclose(void* handle) {
  (void)handle;
  return 0;
}
