// Clone group (current level): the control object and its direct members are appended as a new
// group whose members point at the new leader.

#include <vector>

namespace wf {

template <typename AfterAppend>
void cloneGroup(SceneTables& tables, const AfterAppend& afterAppend) {
  Scene& s = tables.current();
  const int c = s.currentObject;
  const SceneObject& current = s.objects[c];
  if (current.controlMode == kNoControl) return;
  const int leader = current.controlObject;
  const int count = s.objectCount;
  s.currentObject = static_cast<uint8_t>(leader);
  if (!appendCopy(tables)) {
    s.currentObject = static_cast<uint8_t>(c);
    return;
  }
  afterAppend();
  const int newLeader = s.currentObject;
  std::vector<int> members;
  for (int d = 0; d < count; ++d) {
    if (s.objects[d].controlObject == leader && s.objects[d].controlMode != kNoControl) {
      members.push_back(d);
    }
  }
  for (int d : members) {
    s.currentObject = static_cast<uint8_t>(d);
    if (!appendCopy(tables)) break;
    s.objects[s.currentObject].controlObject = static_cast<uint8_t>(newLeader);
    afterAppend();
  }
  s.currentObject = static_cast<uint8_t>(c);
}

}  // namespace wf
