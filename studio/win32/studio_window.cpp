#include "studio/win32/studio_window.h"

#include <mmsystem.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "base/wide_text.h"
#include "gradient/gradient.h"
#include "player/package/show_package.h"
#include "studio/win32/file_dialogs.h"
#include "studio/win32/list_view.h"
#include "studio/win32/recent_shows.h"
#include "studio/win32/resource.h"
#include "studio/win32/studio_controls.h"
#include "tools/showpack/effect_list.h"
#include "tools/showpack/path_text.h"
#include "tools/showpack/picture_formats.h"
#include "tools/showpack/value_text.h"
#include "transitions/effect_names.h"
#include "win32common/dib_section.h"
#include "win32common/tab_sheet.h"

namespace studio {

using base::Wide;

namespace {

constexpr wchar_t kWindowClass[] = L"GlimmerStudio";
constexpr wchar_t kSheetClass[] = L"GlimmerStudioSheet";
constexpr UINT_PTR kPreviewTimer = 1;
// The tabs by their place, from their sheets.
constexpr int kPicturesTab = 0;
constexpr int kEffectsTab = kEffectsSheet - kPicturesSheet;
constexpr int kMusicTab = kMusicSheet - kPicturesSheet;
// What has the focus when a sheet is brought up from the keyboard.
constexpr int kSheetFirstControls[kSheetCount] = {kPictureList, kSettingList, kEffectList, kMelodyList};

const std::vector<FileType> kPictureTypes = {
    {L"Pictures", L"*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.ico;*.wmf;*.emf;*.webp;*.tif;*.tiff;*.svg;*.avif"},
    {L"All files", L"*.*"}};
const std::vector<FileType> kMelodyTypes = {{L"Melodies", L"*.mp3;*.wav;*.mid;*.midi;*.rmi;*.wma"},
                                            {L"All files", L"*.*"}};
const std::vector<FileType> kManifestTypes = {{L"Show manifests", L"*.ini"}, {L"All files", L"*.*"}};
const std::vector<FileType> kPlayerTypes = {{L"Screensavers", L"*.scr"}};
const std::vector<FileType> kInstallerTypes = {{L"Programs", L"*.exe"}};

std::string FileName(const std::filesystem::path& path) { return showpack::Utf8OfPath(path.filename()); }

// The settings the Show settings tab offers: every key of the engine's table but the lists.
std::vector<const showpack::ManifestKey*> SettingKeys() {
  std::vector<const showpack::ManifestKey*> keys;
  for (const showpack::ManifestKey& key : showpack::ManifestKeys()) {
    if (!key.Repeats && (key.Section == "show" || key.Section == "build")) keys.push_back(&key);
  }
  return keys;
}

}  // namespace

StudioWindow::StudioWindow(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)), document_(ShowDocument::Empty()) {}

StudioWindow::~StudioWindow() {
  build_.reset();  // cancels and waits
  thumbnails_.reset();
  StopMelody();
  if (images_ != nullptr) ImageList_Destroy(images_);
}

bool StudioWindow::Create() {
  WNDCLASSEXW description = {};
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_STUDIO));
  description.hIconSm = description.hIcon;
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  description.lpszClassName = kWindowClass;
  if (!RegisterWindowClass(description) || !win32common::RegisterTabSheetClass(kSheetClass)) return false;
  if (!CreateWindowFor(kWindowClass, WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       L"Glimmer Studio", RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, nullptr)) {
    return false;
  }
  dpi_ = win32common::WindowDpi(Hwnd());
  accelerators_ = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ACCELERATORS));
  thumbnails_ = std::make_unique<ThumbnailQueue>(WorkerNotice(Hwnd(), kThumbnailsWaiting),
                                                 ThumbnailQueue::kDefaultWorkers, GetSysColor(COLOR_WINDOW));
  BuildMenu();
  CreateControls();
  const win32common::DpiScale scale(dpi_);
  win32common::SetClientSize(Hwnd(), SIZE{scale(kDesignWidth), scale(kDesignHeight)});
  win32common::CenterOnMonitor(Hwnd());
  LayOut();
  SetDocument(ShowDocument::Empty());
  ShowSheet(0);
  return true;
}

void StudioWindow::Show(int showCommand) {
  ShowWindow(Hwnd(), showCommand);
  FocusSheet();
  UpdateWindow(Hwnd());
}

bool StudioWindow::TranslateAccelerators(MSG& message) {
  if (accelerators_ == nullptr || Hwnd() == nullptr) return false;
  // Keys an edit field needs for itself stay with it.
  if (message.message == WM_KEYDOWN && (message.wParam == VK_DELETE || message.wParam == VK_UP ||
                                        message.wParam == VK_DOWN)) {
    wchar_t className[16] = {};
    GetClassNameW(GetFocus(), className, int(std::size(className)));
    if (_wcsicmp(className, WC_EDITW) == 0) return false;
  }
  return TranslateAcceleratorW(Hwnd(), accelerators_, &message) != 0;
}

// ---------------------------------------------------------------- window and layout

HWND StudioWindow::Control(int id) const {
  const auto table = StudioControls();
  for (size_t row = 0; row < table.size() && row < controls_.size(); ++row) {
    if (table[row].Id == id) return controls_[row];
  }
  return nullptr;
}

void StudioWindow::CreateControls() {
  controls_ = win32common::CreateControls(Hwnd(), StudioControls());
  HWND tabs = Control(kTabs);
  for (int sheet = 0; sheet < kSheetCount; ++sheet) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kSheetCaptions[sheet]);
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(sheet), reinterpret_cast<LPARAM>(&item));
    SetWindowPos(Control(kPicturesSheet + sheet), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (int id : {kPictureList, kSettingList, kEffectList, kMelodyList}) {
    SendMessageW(Control(id), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  }
  SendMessageW(Control(kEffectList), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  HWND slider = Control(kSpeedSlider);
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
  SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
}

SIZE StudioWindow::Growth(int parent) const {
  const win32common::DpiScale scale(dpi_);
  RECT client = {};
  if (parent == win32common::kInWindow) {
    GetClientRect(Hwnd(), &client);
    return SIZE{client.right - scale(kDesignWidth), client.bottom - scale(kDesignHeight)};
  }
  GetClientRect(Control(parent), &client);
  return SIZE{client.right - scale(kSheetDesignWidth), client.bottom - scale(kSheetDesignHeight)};
}

void StudioWindow::LayOut() {
  if (controls_.empty()) return;
  const win32common::DpiScale scale(dpi_);
  win32common::ControlFonts fonts(scale);
  auto growth = [](int parent, const void* self) { return static_cast<const StudioWindow*>(self)->Growth(parent); };
  win32common::LayOutControls(StudioControls(), controls_, scale, fonts, growth, this);
  // The sheets fill the tab control's display area; then what is on them follows their size.
  HWND tabs = Control(kTabs);
  RECT sheet = {};
  GetWindowRect(tabs, &sheet);
  MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&sheet), 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&sheet));
  for (int index = 0; index < kSheetCount; ++index) win32common::Place(Control(kPicturesSheet + index), sheet);
  win32common::LayOutControls(StudioControls(), controls_, scale, fonts, growth, this);
  fonts_ = std::move(fonts);  // the old fonts go once no control uses them

  SetListColumns(Control(kPictureList), {{L"Picture", 300}, {L"Size", 100}, {L"Note", 0}}, scale);
  SetListColumns(Control(kSettingList), {{L"Setting", 130}, {L"Value", 0}}, scale);
  SetListColumns(Control(kEffectList), {{L"Effect", 0}}, scale);
  SetListColumns(Control(kMelodyList), {{L"Melody", 260}, {L"File", 0}}, scale);
  SendMessageW(Control(kSpeedSlider), TBM_SETTHUMBLENGTH, WPARAM(scale(18)), 0);
  const SIZE box{scale(64), scale(48)};
  if (box.cx != thumbnailBox_.cx || images_ == nullptr) {
    thumbnailBox_ = box;
    ClearThumbnails();
    RefreshPictures(SelectedRows(Control(kPictureList)));
  }
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void StudioWindow::ShowSheet(int sheet) {
  sheet_ = sheet;
  SendMessageW(Control(kTabs), TCM_SETCURSEL, WPARAM(sheet), 0);
  for (int other = 0; other < kSheetCount; ++other) {
    ShowWindow(Control(kPicturesSheet + other), other == sheet ? SW_SHOW : SW_HIDE);
  }
  if (sheet == kEffectsTab) {
    StartPreview();
  } else {
    KillTimer(Hwnd(), kPreviewTimer);
  }
}

void StudioWindow::FocusSheet() { SetFocus(Control(kSheetFirstControls[sheet_])); }

void StudioWindow::BuildMenu() {
  HMENU bar = CreateMenu();
  fileMenu_ = CreatePopupMenu();
  HMENU buildMenu = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, UINT_PTR(fileMenu_), L"&File");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(buildMenu), L"&Build");
  AppendMenuW(buildMenu, MF_STRING, ID_BUILD_BUILD, L"&Build\tCtrl+B");
  AppendMenuW(buildMenu, MF_STRING, ID_BUILD_CANCEL, L"&Cancel the build");
  SetMenu(Hwnd(), bar);
  recent_ = LoadRecentShows();
  UpdateCommands();
}

void StudioWindow::UpdateCommands() {
  while (GetMenuItemCount(fileMenu_) > 0) DeleteMenu(fileMenu_, 0, MF_BYPOSITION);
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_NEW, L"&New\tCtrl+N");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_OPEN, L"&Open...\tCtrl+O");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_SAVE, L"&Save\tCtrl+S");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_SAVE_AS, L"Save &As...");
  if (!recent_.empty()) {
    AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
    for (size_t index = 0; index < recent_.size(); ++index) {
      const std::wstring item = L"&" + std::to_wstring(index + 1) + L" " + Wide(recent_[index]);
      AppendMenuW(fileMenu_, MF_STRING, ID_FILE_RECENT_FIRST + index, item.c_str());
    }
  }
  AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_EXIT, L"E&xit");
  const bool building = Building();
  EnableMenuItem(GetMenu(Hwnd()), ID_BUILD_BUILD, building ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(GetMenu(Hwnd()), ID_BUILD_CANCEL, building ? MF_ENABLED : MF_GRAYED);
}

void StudioWindow::UpdateCaption() {
  std::string name = !document_.File().empty() ? FileName(document_.File())
                     : !document_.Folder().empty() ? std::string("show.ini")
                                                   : std::string("Untitled");
  const std::string caption = name + (Unsaved() ? "*" : "") + " - " + kApplicationTitle;
  SetWindowTextW(Hwnd(), Wide(caption).c_str());
}

// ---------------------------------------------------------------- documents

void StudioWindow::SetDocument(ShowDocument document) {
  StopMelody();
  thumbnails_->CancelAll();
  document_ = std::move(document);
  pictureInfo_.clear();
  thumbnailFiles_.clear();
  built_.reset();
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
  ClearThumbnails();
  RefreshPictures();
  RefreshMelodies();
  FillSettings();
  FillEffects();
  UpdateCaption();
  if (!document_.Skipped().empty()) {
    std::string text = "Left out of the show:";
    for (const showpack::SkippedFile& skipped : document_.Skipped()) {
      text += (text.back() == ':' ? " " : "; ") + skipped.Name + ": " + skipped.Reason;
    }
    SetStatus(text);
  } else {
    SetStatus("");
  }
  if (sheet_ == kEffectsTab) StartPreview();
}

void StudioWindow::OpenPath(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    const std::filesystem::path manifest = path / "show.ini";
    if (std::filesystem::is_regular_file(manifest, error)) {
      SetDocument(ShowDocument::Open(manifest));
      Remember(manifest);
    } else {
      SetDocument(ShowDocument::FromFolder(path));
    }
    return;
  }
  SetDocument(ShowDocument::Open(path));
  Remember(document_.File());
}

void StudioWindow::Remember(const std::filesystem::path& manifest) {
  if (manifest.empty()) return;
  recent_ = RememberRecentShow(showpack::Utf8OfPath(std::filesystem::absolute(manifest)));
  UpdateCommands();
}

// A show made from a folder exists only in the window until it is saved.
bool StudioWindow::Unsaved() const {
  return document_.Modified() || (document_.File().empty() && !document_.Folder().empty());
}

bool StudioWindow::ConfirmDiscard() {
  if (!Unsaved()) return true;
  const std::string name = document_.File().empty() ? "the new show" : FileName(document_.File());
  const int answer = Ask("Save the changes to " + name + "?", MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  return answer == IDNO || Save();
}

void StudioWindow::NewShow() {
  if (!ConfirmDiscard()) return;
  SetDocument(ShowDocument::Empty());
}

void StudioWindow::OpenShow() {
  if (!ConfirmDiscard()) return;
  const auto files = PickFilesToOpen(Hwnd(), L"Open a show", kManifestTypes, false);
  if (files.empty()) return;
  OpenPath(showpack::PathOfUtf8(files.front()));
}

void StudioWindow::OpenRecent(size_t index) {
  if (index >= recent_.size() || !ConfirmDiscard()) return;
  OpenPath(showpack::PathOfUtf8(recent_[index]));
}

bool StudioWindow::Save() {
  if (document_.File().empty()) {
    // A show made from a folder is saved there, as `showpack new` would have written it.
    std::error_code error;
    const std::filesystem::path beside = document_.Folder() / "show.ini";
    if (document_.Folder().empty() || std::filesystem::exists(beside, error)) return SaveAs();
    document_.SaveAs(beside);
  } else {
    document_.Save();
  }
  Remember(document_.File());
  UpdateCaption();
  return true;
}

bool StudioWindow::SaveAs() {
  const std::string suggested =
      document_.File().empty() ? (document_.Folder().empty() ? std::string("show.ini")
                                                             : showpack::Utf8OfPath(document_.Folder() / "show.ini"))
                               : showpack::Utf8OfPath(document_.File());
  const auto file = PickFileToSave(Hwnd(), L"Save the show", kManifestTypes, suggested, L"ini");
  if (!file) return false;
  document_.SaveAs(showpack::PathOfUtf8(*file));
  Remember(document_.File());
  UpdateCaption();
  FillSettings();  // paths were rewritten for the new folder
  return true;
}

void StudioWindow::Edited() {
  UpdateCaption();
  InvalidateRect(Control(kSwatch), nullptr, FALSE);
}

// ---------------------------------------------------------------- pictures and melodies

HWND StudioWindow::ListOf(FileList list) const {
  return Control(list == FileList::Pictures ? kPictureList : kMelodyList);
}

std::optional<FileList> StudioWindow::FocusedList() const {
  if (sheet_ == kPicturesTab) return FileList::Pictures;
  if (sheet_ == kMusicTab) return FileList::Melodies;
  return std::nullopt;
}

void StudioWindow::ClearThumbnails() {
  thumbnails_->CancelAll();
  thumbnailFiles_.clear();
  for (auto& [file, info] : pictureInfo_) {
    info.Image = 0;
    info.Queued = false;
  }
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = ImageList_Create(thumbnailBox_.cx, thumbnailBox_.cy, ILC_COLOR32, 16, 16);
  // 0: the box while the thumbnail is made; 1: the mark of a picture that cannot be read.
  const raster::Bitmap blank;
  HBITMAP empty = ThumbnailBitmap(blank, thumbnailBox_);
  ImageList_Add(images_, empty, nullptr);
  DeleteObject(empty);
  raster::Bitmap cross(thumbnailBox_.cy, thumbnailBox_.cy, 0xFFFFFF);
  for (int32_t i = 0; i < cross.Width(); ++i) {
    for (int32_t thick = -2; thick <= 2; ++thick) {
      const int32_t j = std::clamp(i + thick, 0, cross.Width() - 1);
      cross.Set(i, j, 0xD02020);
      cross.Set(cross.Width() - 1 - i, j, 0xD02020);
    }
  }
  HBITMAP mark = ThumbnailBitmap(cross, thumbnailBox_);
  ImageList_Add(images_, mark, nullptr);
  DeleteObject(mark);
  SendMessageW(Control(kPictureList), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
}

void StudioWindow::RefreshPictures(const std::vector<size_t>& select) {
  if (Control(kPictureList) == nullptr || images_ == nullptr) return;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> images;
  rowsOfFile_.clear();
  for (const ListEntry& entry : document_.Entries(FileList::Pictures)) {
    PictureInfo& info = pictureInfo_[entry.File];
    if (entry.Value.find_first_of("*?") != std::string::npos) {
      info.Note = "every file this pattern matches";
    } else if (!info.Queued) {
      const uint64_t id = nextThumbnail_++;
      thumbnailFiles_[id] = entry.File;
      thumbnails_->Enqueue(id, entry.File, showpack::PictureSize{thumbnailBox_.cx, thumbnailBox_.cy});
      info.Queued = true;
    }
    rowsOfFile_[entry.File].push_back(rows.size());
    rows.push_back({entry.Value, info.Size, info.Note});
    images.push_back(info.Image);
  }
  SetListRows(Control(kPictureList), rows, images);
  SelectRows(Control(kPictureList), select);
  const ShowDocument::Preview preview = document_.PreviewChoice();
  const std::string label = preview.Choice == ShowDocument::Preview::Kind::None ? "Preview: none"
                            : preview.Choice == ShowDocument::Preview::Kind::File
                                ? "Preview: " + FileName(preview.File)
                                : "Preview: the first picture";
  SetWindowTextW(Control(kPreviewLabel), Wide(label).c_str());
}

void StudioWindow::OnThumbnails() {
  HWND list = Control(kPictureList);
  for (ThumbnailResult& result : thumbnails_->TakeResults()) {
    const auto job = thumbnailFiles_.find(result.Id);
    if (job == thumbnailFiles_.end()) continue;
    const std::filesystem::path file = job->second;
    thumbnailFiles_.erase(job);
    PictureInfo& info = pictureInfo_[file];
    if (result.Size.Width > 0) info.Size = std::to_string(result.Size.Width) + " x " + std::to_string(result.Size.Height);
    if (!result.Readable) {
      info.Note = "Cannot be read: " + result.Reason;
      info.Image = 1;
    } else {
      info.Note = result.Reason;
      HBITMAP bitmap = ThumbnailBitmap(result.Pixels, thumbnailBox_);
      info.Image = ImageList_Add(images_, bitmap, nullptr);
      DeleteObject(bitmap);
    }
    const auto rows = rowsOfFile_.find(file);
    if (rows == rowsOfFile_.end()) continue;
    for (size_t row : rows->second) {
      SetListImage(list, row, info.Image);
      SetListCell(list, row, 1, info.Size);
      SetListCell(list, row, 2, info.Note);
    }
  }
}

void StudioWindow::RefreshMelodies(const std::vector<size_t>& select) {
  std::vector<std::vector<std::string>> rows;
  for (const ListEntry& entry : document_.Entries(FileList::Melodies)) {
    rows.push_back({FileName(entry.File), entry.Value});
  }
  SetListRows(Control(kMelodyList), rows);
  SelectRows(Control(kMelodyList), select);
}

void StudioWindow::AddPictureFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path> pictures, melodies;
  for (const auto& file : files) (showpack::IsMelodyFile(file) ? melodies : pictures).push_back(file);
  if (!pictures.empty()) RefreshPictures(document_.AddFiles(FileList::Pictures, pictures));
  if (!melodies.empty()) RefreshMelodies(document_.AddFiles(FileList::Melodies, melodies));
  Edited();
}

void StudioWindow::AddPictureFolder(const std::filesystem::path& folder) {
  std::vector<showpack::SkippedFile> skipped;
  const std::vector<size_t> added = document_.AddFolder(FileList::Pictures, folder, &skipped);
  RefreshMelodies(document_.AddFolder(FileList::Melodies, folder));
  RefreshPictures(added);
  std::string text = std::to_string(added.size()) + (added.size() == 1 ? " picture added" : " pictures added");
  for (const showpack::SkippedFile& file : skipped) text += "; left out " + file.Name + ": " + file.Reason;
  SetStatus(text);
  Edited();
}

void StudioWindow::RemoveSelected(FileList list) {
  const std::vector<size_t> rows = SelectedRows(ListOf(list));
  if (rows.empty()) return;
  document_.Remove(list, rows);
  const size_t next = std::min(rows.front(), document_.Entries(list).size());
  std::vector<size_t> select;
  if (next < document_.Entries(list).size()) select.push_back(next);
  list == FileList::Pictures ? RefreshPictures(select) : RefreshMelodies(select);
  Edited();
}

void StudioWindow::MoveSelected(FileList list, int delta) {
  const std::vector<size_t> rows = SelectedRows(ListOf(list));
  if (rows.empty()) return;
  const std::vector<size_t> moved = document_.MoveByOne(list, rows, delta);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

void StudioWindow::MakeFirstPicture() {
  const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
  if (rows.empty()) return;
  document_.MakeFirstPicture(rows.front());
  RefreshPictures({0});
  Edited();
}

void StudioWindow::UsePreviewPicture() {
  const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
  const std::vector<ListEntry> entries = document_.Entries(FileList::Pictures);
  if (rows.empty() || rows.front() >= entries.size()) return;
  ShowDocument::Preview preview;
  preview.Choice = ShowDocument::Preview::Kind::File;
  preview.File = entries[rows.front()].File;
  document_.SetPreview(preview);
  RefreshPictures(rows);
  FillSettings();
  Edited();
}

// Drag and drop inside a list: the dragged rows go before the row they are dropped on, or to
// the end below the last row.
void StudioWindow::DropDragged(int listId, POINT point) {
  const FileList list = listId == kPictureList ? FileList::Pictures : FileList::Melodies;
  HWND view = ListOf(list);
  const std::vector<size_t> rows = SelectedRows(view);
  MapWindowPoints(Hwnd(), view, &point, 1);
  RECT client = {};
  GetClientRect(view, &client);
  if (rows.empty() || !PtInRect(&client, point)) return;
  LVHITTESTINFO hit = {};
  hit.pt = point;
  const int target = int(SendMessageW(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  const size_t to = target >= 0 ? size_t(target) : document_.Entries(list).size();
  const std::vector<size_t> moved = document_.Move(list, rows, to);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

void StudioWindow::PlayMelody() {
  const std::vector<size_t> rows = SelectedRows(Control(kMelodyList));
  const std::vector<ListEntry> entries = document_.Entries(FileList::Melodies);
  if (rows.empty() || rows.front() >= entries.size()) return;
  StopMelody();
  const std::wstring open = L"open \"" + entries[rows.front()].File.wstring() + L"\" alias studio_melody";
  wchar_t error[256] = {};
  MCIERROR failure = mciSendStringW(open.c_str(), nullptr, 0, nullptr);
  if (failure == 0) {
    melodyOpen_ = true;
    failure = mciSendStringW(L"play studio_melody", nullptr, 0, nullptr);
  }
  if (failure != 0) {
    mciGetErrorStringW(failure, error, UINT(std::size(error)));
    SetStatus("Cannot play " + FileName(entries[rows.front()].File) + ": " + base::Utf8(error));
    StopMelody();
  } else {
    SetStatus("Playing " + FileName(entries[rows.front()].File));
  }
}

void StudioWindow::StopMelody() {
  if (!melodyOpen_) return;
  mciSendStringW(L"close studio_melody", nullptr, 0, nullptr);
  melodyOpen_ = false;
}

// ---------------------------------------------------------------- settings

void StudioWindow::FillSettings() {
  std::vector<std::vector<std::string>> rows;
  for (const showpack::ManifestKey* key : SettingKeys()) {
    const std::string name = key->Section == "show" ? std::string(key->Name) : "[" + std::string(key->Section) + "] " + std::string(key->Name);
    rows.push_back({name, document_.Setting(key->Section, key->Name)});
  }
  HWND list = Control(kSettingList);
  const int selected = settingRow_;
  filling_ = true;
  SetListRows(list, rows);
  filling_ = false;
  if (selected >= 0) SelectRows(list, {size_t(selected)});
  ShowSetting(selected);
  InvalidateRect(Control(kSwatch), nullptr, FALSE);
}

void StudioWindow::ShowSetting(int row) {
  const auto keys = SettingKeys();
  settingRow_ = row >= 0 && size_t(row) < keys.size() ? row : -1;
  const showpack::ManifestKey* key = settingRow_ >= 0 ? keys[size_t(settingRow_)] : nullptr;
  SetWindowTextW(Control(kSettingName), key ? Wide(key->Name).c_str() : L"");
  SetWindowTextW(Control(kSettingHelp), key ? Wide(key->Help).c_str() : L"Choose a setting in the list.");
  SetWindowTextW(Control(kSettingEdit), key ? Wide(document_.Setting(key->Section, key->Name)).c_str() : L"");
  SetWindowTextW(Control(kSettingMessage), L"");
  for (int id : {kSettingEdit, kSettingApplyButton, kSettingDefaultButton}) EnableWindow(Control(id), key != nullptr);
  EnableWindow(Control(kSettingBrowseButton), key != nullptr && showpack::IsPathKey(*key));
}

void StudioWindow::ApplySetting() {
  const auto keys = SettingKeys();
  if (settingRow_ < 0) return;
  const showpack::ManifestKey& key = *keys[size_t(settingRow_)];
  HWND edit = Control(kSettingEdit);
  std::wstring text(size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
  try {
    document_.SetSetting(key.Section, key.Name, base::Utf8(text));
  } catch (const SettingError& error) {
    SetWindowTextW(Control(kSettingMessage), Wide(error.what()).c_str());
    MessageBeep(MB_ICONWARNING);
    return;
  }
  SetListCell(Control(kSettingList), size_t(settingRow_), 1, document_.Setting(key.Section, key.Name));
  SetWindowTextW(Control(kSettingMessage), L"Set.");
  if (key.Name == "effects" || key.Name == "effect_speed") FillEffects();
  Edited();
}

void StudioWindow::ResetSetting() {
  const auto keys = SettingKeys();
  if (settingRow_ < 0) return;
  const showpack::ManifestKey& key = *keys[size_t(settingRow_)];
  document_.ResetSetting(key.Section, key.Name);
  FillSettings();
  FillEffects();
  Edited();
}

void StudioWindow::BrowseSetting() {
  const auto keys = SettingKeys();
  if (settingRow_ < 0) return;
  const showpack::ManifestKey& key = *keys[size_t(settingRow_)];
  std::optional<std::string> file;
  if (key.Name == "output") {
    file = PickFileToSave(Hwnd(), L"The player file to build", kPlayerTypes, "show.scr", L"scr");
  } else if (key.Name == "setup") {
    file = PickFileToSave(Hwnd(), L"The installer to build", kInstallerTypes, "Setup.exe", L"exe");
  } else {
    const auto files = PickFilesToOpen(Hwnd(), L"Choose a picture", kPictureTypes, false);
    if (!files.empty()) file = files.front();
  }
  if (!file) return;
  try {
    document_.SetPathSetting(key.Section, key.Name, showpack::PathOfUtf8(*file));
  } catch (const SettingError& error) {
    SetWindowTextW(Control(kSettingMessage), Wide(error.what()).c_str());
    return;
  }
  FillSettings();
  RefreshPictures(SelectedRows(Control(kPictureList)));
  Edited();
}

void StudioWindow::PaintSwatch(const DRAWITEMSTRUCT& item) {
  const int32_t width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
  if (width <= 0 || height <= 0) return;
  const auto first = showpack::ParseColour(document_.Setting("show", "back_color"));
  const auto second = showpack::ParseColour(document_.Setting("show", "gradient_color"));
  const auto style = showpack::ParseWholeNumber(document_.Setting("show", "gradient_style"), 1, 8);
  const auto painterStyle = style ? package::PainterStyleFor(*style) : std::nullopt;
  raster::Bitmap swatch(width, height, 0xFFFFFF);
  if (first && second && painterStyle) {
    gradient::PaintGradient(swatch, uint8_t(*painterStyle), *first, *second, swatch.Bounds());
  }
  win32common::StretchBitmap(item.hDC, swatch, item.rcItem);
}

// ---------------------------------------------------------------- effects

void StudioWindow::FillEffects() {
  std::string selection;
  try {
    selection = showpack::ParseEffectList(document_.Setting("show", "effects"));
  } catch (const base::Error&) {
    selection.clear();  // the Show settings tab says what is wrong with it
  }
  std::array<bool, transitions::kNamedEffectCount + 1> on = {};
  for (unsigned char effect : selection) {
    if (effect >= 1 && effect <= transitions::kNamedEffectCount) on[effect] = true;
  }
  HWND list = Control(kEffectList);
  filling_ = true;
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0) {
    std::vector<std::vector<std::string>> rows;
    for (int effect = 1; effect <= transitions::kNamedEffectCount; ++effect) {
      rows.push_back({std::string(transitions::EffectName(effect))});
    }
    SetListRows(list, rows);
    SelectRows(list, {0});
  }
  for (int effect = 1; effect <= transitions::kNamedEffectCount; ++effect) {
    ListView_SetCheckState(list, effect - 1, on[size_t(effect)]);
  }
  filling_ = false;
  const auto speed = showpack::ParseWholeNumber(document_.Setting("show", "effect_speed"), 1, 10);
  SendMessageW(Control(kSpeedSlider), TBM_SETPOS, TRUE, speed.value_or(5));
}

void StudioWindow::OnEffectChecked() {
  HWND list = Control(kEffectList);
  std::string selection;
  for (int effect = 1; effect <= transitions::kNamedEffectCount; ++effect) {
    if (ListView_GetCheckState(list, effect - 1)) selection.push_back(char(effect));
  }
  const std::string text = showpack::FormatEffectList(selection);
  if (text == document_.Setting("show", "effects")) return;
  document_.SetSetting("show", "effects", text);
  FillSettings();
  Edited();
}

void StudioWindow::SetAllEffects(bool on) {
  document_.SetSetting("show", "effects", on ? "all" : "none");
  FillEffects();
  FillSettings();
  Edited();
}

void StudioWindow::OnEffectSpeed() {
  const int speed = int(SendMessageW(Control(kSpeedSlider), TBM_GETPOS, 0, 0));
  if (std::to_string(speed) == document_.Setting("show", "effect_speed")) return;
  document_.SetSetting("show", "effect_speed", std::to_string(speed));
  FillSettings();
  Edited();
  StartPreview();
}

// Begins the selected effect from one of the show's pictures to the next; the timer steps it.
void StudioWindow::StartPreview() {
  KillTimer(Hwnd(), kPreviewTimer);
  const std::vector<size_t> rows = SelectedRows(Control(kEffectList));
  previewEffect_ = rows.empty() ? 1 : int(rows.front()) + 1;
  previewPause_ = 0;
  std::vector<ListEntry> pictures = document_.Entries(FileList::Pictures);
  std::erase_if(pictures, [](const ListEntry& entry) { return entry.Value.find_first_of("*?") != std::string::npos; });
  RECT box = {};
  GetClientRect(Control(kEffectPreview), &box);
  previewNote_.clear();
  if (pictures.size() < 2) {
    previewNote_ = "The preview needs two pictures of the show.";
  } else if (box.right > 0 && box.bottom > 0) {
    // Unreadable pictures are passed over: the preview goes on with the next pair.
    for (size_t attempt = 0; attempt < pictures.size(); ++attempt) {
      const size_t from = (previewPicture_ + attempt) % pictures.size();
      const size_t to = (from + 1) % pictures.size();
      try {
        const showpack::Manifest manifest = document_.Manifest();
        const auto speed = showpack::ParseWholeNumber(document_.Setting("show", "effect_speed"), 1, 10);
        preview_.Begin(previewEffect_, ComposePreviewFrames(manifest, pictures[from].File, pictures[to].File, box.right, box.bottom),
                       speed.value_or(5));
        previewPicture_ = from;
        previewNote_ = std::string(transitions::EffectName(previewEffect_)) + ": " + FileName(pictures[from].File) +
                       " to " + FileName(pictures[to].File);
        break;
      } catch (const showpack::ManifestError& error) {
        previewNote_ = error.what();
        break;
      } catch (const base::Error& error) {
        previewNote_ = error.what();
      }
    }
  }
  SetWindowTextW(Control(kPreviewNote), Wide(previewNote_).c_str());
  InvalidateRect(Control(kEffectPreview), nullptr, FALSE);
  if (preview_.Running()) SetTimer(Hwnd(), kPreviewTimer, 30, nullptr);
}

void StudioWindow::OnPreviewTimer() {
  if (previewPause_ > 0) {
    if (--previewPause_ == 0) {
      ++previewPicture_;
      StartPreview();
    }
    return;
  }
  if (!preview_.Step()) previewPause_ = 30;  // the whole new frame stays a moment
  InvalidateRect(Control(kEffectPreview), nullptr, FALSE);
}

void StudioWindow::PaintPreview(const DRAWITEMSTRUCT& item) {
  const raster::Bitmap& frame = preview_.Frame();
  if (frame.IsEmpty()) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_APPWORKSPACE));
    return;
  }
  win32common::StretchBitmap(item.hDC, frame, item.rcItem);
}

// ---------------------------------------------------------------- messages

int StudioWindow::Ask(const std::string& text, UINT buttons) {
  return MessageBoxW(Hwnd(), Wide(text).c_str(), Wide(kApplicationTitle).c_str(), buttons);
}

void StudioWindow::SetStatus(const std::string& text) { SetWindowTextW(Control(kStatus), Wide(text).c_str()); }

void StudioWindow::OnDropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::filesystem::path> files, folders;
  for (UINT index = 0; index < count; ++index) {
    std::wstring name(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, index, name.data(), UINT(name.size())));
    std::filesystem::path path(name);
    std::error_code error;
    (std::filesystem::is_directory(path, error) ? folders : files).push_back(path);
  }
  DragFinish(drop);
  // One manifest dropped opens it; anything else joins the show.
  if (files.size() == 1 && folders.empty() && _wcsicmp(files.front().extension().c_str(), L".ini") == 0) {
    if (ConfirmDiscard()) OpenPath(files.front());
    return;
  }
  for (const auto& folder : folders) AddPictureFolder(folder);
  if (!files.empty()) AddPictureFiles(files);
}

void StudioWindow::OnCommand(int id, int code) {
  if (id >= ID_FILE_RECENT_FIRST && id < ID_FILE_RECENT_FIRST + int(kMaxRecentShows)) {
    OpenRecent(size_t(id - ID_FILE_RECENT_FIRST));
    return;
  }
  if (code != BN_CLICKED && code != 1) return;  // 1: an accelerator
  switch (id) {
    case ID_FILE_NEW: NewShow(); break;
    case ID_FILE_OPEN: OpenShow(); break;
    case ID_FILE_SAVE: Save(); break;
    case ID_FILE_SAVE_AS: SaveAs(); break;
    case ID_FILE_EXIT: OnClose(); break;
    case ID_BUILD_BUILD:
    case kBuildButton: Build(); break;
    case ID_BUILD_CANCEL:
    case kCancelButton: CancelBuild(); break;
    case ID_EDIT_REMOVE:
      if (auto list = FocusedList()) RemoveSelected(*list);
      break;
    case ID_EDIT_MOVE_UP:
    case ID_EDIT_MOVE_DOWN:
      if (auto list = FocusedList()) MoveSelected(*list, id == ID_EDIT_MOVE_UP ? -1 : 1);
      break;
    case ID_VIEW_NEXT_TAB:
    case ID_VIEW_PREVIOUS_TAB:
      ShowSheet((sheet_ + (id == ID_VIEW_NEXT_TAB ? 1 : kSheetCount - 1)) % kSheetCount);
      FocusSheet();
      break;
    case IDOK:
      if (GetFocus() == Control(kSettingEdit)) ApplySetting();
      break;
    case kAddPicturesButton: {
      std::vector<std::filesystem::path> files;
      for (const std::string& file : PickFilesToOpen(Hwnd(), L"Add pictures", kPictureTypes, true)) {
        files.push_back(showpack::PathOfUtf8(file));
      }
      if (!files.empty()) AddPictureFiles(files);
      break;
    }
    case kAddPictureFolderButton:
      if (auto folder = PickFolder(Hwnd(), L"Add a folder of pictures")) AddPictureFolder(showpack::PathOfUtf8(*folder));
      break;
    case kRemovePicturesButton: RemoveSelected(FileList::Pictures); break;
    case kPictureUpButton: MoveSelected(FileList::Pictures, -1); break;
    case kPictureDownButton: MoveSelected(FileList::Pictures, 1); break;
    case kFirstPictureButton: MakeFirstPicture(); break;
    case kPreviewPictureButton: UsePreviewPicture(); break;
    case kSettingApplyButton: ApplySetting(); break;
    case kSettingDefaultButton: ResetSetting(); break;
    case kSettingBrowseButton: BrowseSetting(); break;
    case kAllEffectsButton: SetAllEffects(true); break;
    case kNoEffectsButton: SetAllEffects(false); break;
    case kAddMelodiesButton: {
      std::vector<std::filesystem::path> files;
      for (const std::string& file : PickFilesToOpen(Hwnd(), L"Add melodies", kMelodyTypes, true)) {
        files.push_back(showpack::PathOfUtf8(file));
      }
      if (!files.empty()) {
        RefreshMelodies(document_.AddFiles(FileList::Melodies, files));
        Edited();
      }
      break;
    }
    case kRemoveMelodiesButton: RemoveSelected(FileList::Melodies); break;
    case kMelodyUpButton: MoveSelected(FileList::Melodies, -1); break;
    case kMelodyDownButton: MoveSelected(FileList::Melodies, 1); break;
    case kPlayButton: PlayMelody(); break;
    case kStopButton: StopMelody(); break;
    case kOpenFolderButton: OpenOutputFolder(); break;
    case kTryButton: TryShow(); break;
    case kInstallButton: InstallShow(); break;
    default: break;
  }
}

LRESULT StudioWindow::OnNotify(const NMHDR& header) {
  const int id = int(header.idFrom);
  if (id == kTabs && header.code == TCN_SELCHANGE) {
    ShowSheet(int(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
  }
  if (header.code == LVN_BEGINDRAG && (id == kPictureList || id == kMelodyList)) {
    dragList_ = id;
    SetCapture(Hwnd());
    return 0;
  }
  if (header.code != LVN_ITEMCHANGED || filling_) return 0;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  const bool nowSelected = (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
                           !(change.uOldState & LVIS_SELECTED);
  if (id == kSettingList && nowSelected) {
    ShowSetting(change.iItem);
  } else if (id == kEffectList) {
    const UINT checkChange = (change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK;
    if ((change.uChanged & LVIF_STATE) && checkChange != 0 && change.uOldState != 0) OnEffectChecked();
    if (nowSelected) StartPreview();
  }
  return 0;
}

void StudioWindow::OnClose() {
  if (Building()) {
    if (Ask("A show is being built. Stop the build and close?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  if (!ConfirmDiscard()) return;
  if (build_ != nullptr) {
    // The window goes when the engine has stopped and removed what it began.
    closeAfterBuild_ = true;
    CancelBuild();
    return;
  }
  DestroyWindow(Hwnd());
}

LRESULT StudioWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == Control(kSpeedSlider) && LOWORD(wParam) == TB_ENDTRACK) OnEffectSpeed();
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID == UINT(kSwatch)) PaintSwatch(item);
      if (item.CtlID == UINT(kEffectPreview)) PaintPreview(item);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kPreviewTimer) OnPreviewTimer();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      const win32common::DpiScale scale(dpi_);
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
      limits.ptMinTrackSize = POINT{scale(kMinimumWidth), scale(kMinimumHeight)};
      return 0;
    }
    case WM_DPICHANGED:
      dpi_ = win32common::DpiOfDpiChanged(wParam);
      win32common::MoveToSuggestedPlace(Hwnd(), lParam);
      LayOut();
      return 0;
    case WM_LBUTTONUP:
      if (const int list = std::exchange(dragList_, 0); list != 0) {
        ReleaseCapture();
        DropDragged(list, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_CAPTURECHANGED:
      dragList_ = 0;  // a drag that lost the mouse drops nothing
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case kThumbnailsWaiting:
      OnThumbnails();
      return 0;
    case kBuildEventsWaiting:
      OnBuildEvents();
      return 0;
    case kManifestRead:
      OnManifestRead();
      return 0;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it (after a message box, another program).
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        focusBeforeInactive_ = focus != nullptr && IsChild(Hwnd(), focus) ? focus : nullptr;
      } else if (focusBeforeInactive_ != nullptr && IsWindowEnabled(focusBeforeInactive_) &&
                 IsWindowVisible(focusBeforeInactive_)) {
        SetFocus(focusBeforeInactive_);
      } else {
        FocusSheet();
      }
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      KillTimer(Hwnd(), kPreviewTimer);
      PostQuitMessage(0);
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace studio
