/*
 * Shows the Windows common item dialogs to open files, pick a folder or save a file, and returns
 * the chosen items as UTF-8 paths. Each function creates its dialog through COM, adds
 * file-system-only options to the dialog's own, shows it modal to the owner and reads the result;
 * a failed creation, show or result, a cancel included, gives an empty result. ComPtr releases
 * every interface as it goes out of scope, so the early returns leak none.
 */
#include "studio/win32/file_dialogs.h"

#include <shobjidl.h>

#include "base/wide_text.h"

namespace studio {

namespace {

// Owns one COM interface pointer.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface* operator->() const { return pointer_; }
  // Gives the slot for a COM out-parameter; each ComPtr here is filled once, while still empty.
  Interface** Out() { return &pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

std::optional<std::string> ItemPath(IShellItem* item) {
  wchar_t* path = nullptr;
  // Items outside the file system have no such path and give nullopt; the COM-allocated string is
  // freed after conversion.
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || path == nullptr) return std::nullopt;
  std::string result = base::Utf8(path);
  CoTaskMemFree(path);
  return result;
}

void SetTypes(IFileDialog* dialog, const std::vector<FileType>& types) {
  // With no types, no filter list is set.
  if (types.empty()) return;
  std::vector<COMDLG_FILTERSPEC> specs;
  for (const FileType& type : types) specs.push_back({type.Name, type.Pattern});
  dialog->SetFileTypes(UINT(specs.size()), specs.data());
}

}  // namespace

std::vector<std::string> PickFilesToOpen(HWND owner, const wchar_t* title, const std::vector<FileType>& types,
                                         bool several) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Out())))) {
    return {};
  }
  FILEOPENDIALOGOPTIONS options = 0;
  // Read first so the dialog's own options are kept and only added to.
  dialog->GetOptions(&options);
  // The cast gives both arms of ?: the same type.
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | (several ? FILEOPENDIALOGOPTIONS(FOS_ALLOWMULTISELECT) : 0));
  dialog->SetTitle(title);
  SetTypes(dialog.operator->(), types);
  if (FAILED(dialog->Show(owner))) return {};
  ComPtr<IShellItemArray> items;
  if (FAILED(dialog->GetResults(items.Out()))) return {};
  DWORD count = 0;
  items->GetCount(&count);
  std::vector<std::string> paths;
  for (DWORD index = 0; index < count; ++index) {
    ComPtr<IShellItem> item;
    // Items that fail or have no file-system path are skipped, so the list can be shorter than the
    // selection.
    if (FAILED(items->GetItemAt(index, item.Out()))) continue;
    if (auto path = ItemPath(item.operator->())) paths.push_back(*path);
  }
  return paths;
}

std::optional<std::string> PickFolder(HWND owner, const wchar_t* title) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Out())))) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(title);
  if (FAILED(dialog->Show(owner))) return std::nullopt;
  ComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.Out()))) return std::nullopt;
  return ItemPath(item.operator->());
}

std::optional<std::string> PickFileToSave(HWND owner, const wchar_t* title, const std::vector<FileType>& types,
                                          const std::string& suggestedPath, const wchar_t* defaultExtension) {
  ComPtr<IFileSaveDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Out())))) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT);
  dialog->SetTitle(title);
  SetTypes(dialog.operator->(), types);
  dialog->SetDefaultExtension(defaultExtension);
  if (!suggestedPath.empty()) {
    const std::wstring wide = base::Wide(suggestedPath);
    // Splits at the last slash or backslash: D:\shows\beach.scr gives the folder D:\shows and the
    // name beach.scr; with neither, the whole text is the name and no folder is set.
    const size_t slash = wide.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : wide.substr(0, slash);
    dialog->SetFileName((slash == std::wstring::npos ? wide : wide.substr(slash + 1)).c_str());
    ComPtr<IShellItem> folderItem;
    // A folder that cannot be parsed is left out, and the dialog opens where it otherwise would.
    if (!folder.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(folderItem.Out())))) {
      dialog->SetFolder(folderItem.operator->());
    }
  }
  if (FAILED(dialog->Show(owner))) return std::nullopt;
  ComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.Out()))) return std::nullopt;
  return ItemPath(item.operator->());
}

}  // namespace studio
