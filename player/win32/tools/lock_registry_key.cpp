// lock_registry_key: leaves a key below HKEY_CURRENT_USER readable and deletable but closed to
// writing, as a locked-down account may find it; the end-to-end cases use it for settings that
// cannot be stored. Creates the key when it is missing.
//
//   lock_registry_key.exe "Software\Glimmerbox\My Show"
#include <windows.h>
#include <sddl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, __argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return 1;
  }
  // Everyone may read and delete the key; nobody may set values or add subkeys. Protected, so
  // nothing is inherited from the parent.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  LONG result = ERROR_INVALID_PARAMETER;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KRSD;;;WD)", SDDL_REVISION_1, &descriptor,
                                                           nullptr)) {
    result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}
