/* The CLI benchmark's reference: a program that starts, allocates one 1024 x 1024 RGBA picture,
   writes every pixel and ends. */
#include <stdint.h>
#include <stdlib.h>

int main(void) {
  enum { kPixels = 1024 * 1024 };
  uint32_t* picture = malloc(sizeof(uint32_t) * kPixels);
  if (!picture) return 1;
  for (int i = 0; i < kPixels; ++i) picture[i] = (uint32_t)i * 2654435761u;
  const int kept = (int)(picture[kPixels / 3] & 1);
  free(picture);
  return kept;
}
