/* For the tests under Wine only, never shipped: Wine 8 has no bcryptprimitives.dll, whose
   ProcessPrng libvips-42.dll imports (a program then ends with code 53 before main). Windows
   has the real one. */
#include <windows.h>
#include <bcrypt.h>

BOOL WINAPI ProcessPrng(PBYTE data, SIZE_T size) {
  return BCRYPT_SUCCESS(BCryptGenRandom(NULL, data, (ULONG)size, BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}
