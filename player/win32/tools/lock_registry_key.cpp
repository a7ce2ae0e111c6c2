// lock_registry_key: leaves a key below HKEY_CURRENT_USER readable but closed to writing, as a
// locked-down account may find it, or opens it to everyone again; the end-to-end cases use it
// for settings that cannot be stored. Creates the key when it is missing.
//
//   lock_registry_key.exe "Software\Glimmerbox\My Show"           read only
//   lock_registry_key.exe "Software\Glimmerbox\My Show" /unlock   full access
#include <windows.h>
#include <sddl.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  const bool unlock = __argc > 2 && std::strcmp(__argv[2], "/unlock") == 0;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, __argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE, WRITE_DAC, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return 1;
  }
  // Protected, so nothing is inherited from the parent: everyone may read, or do anything.
  const char* acl = unlock ? "D:P(A;;KA;;;WD)" : "D:P(A;;KR;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  LONG result = ERROR_INVALID_PARAMETER;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorA(acl, SDDL_REVISION_1, &descriptor, nullptr)) {
    result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}
