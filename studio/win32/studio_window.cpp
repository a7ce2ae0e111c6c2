/*
 * The studio's main window: it registers its window classes, makes the controls, menus and picture
 * page, and then routes every message through HandleMessage. Menu and button commands go to
 * OnCommand and list notices go to OnNotify, while the workers' results arrive as posted WM_APP
 * messages. SetDocument is the one path by which a show replaces the current one; it stops the
 * melody, closes the show preview, forgets the last build and refills every tab. Create must run
 * before Show, and within Create the picture page must exist before SetDocument, which calls into
 * it.
 */
#include "studio/win32/studio_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <iterator>
#include <utility>

#include "base/wide_text.h"
#include "studio/win32/list_view.h"
#include "studio/win32/recent_shows.h"
#include "studio/win32/resource.h"
#include "studio/win32/studio_common.h"
#include "win32common/tab_sheet.h"

namespace studio {

using base::Wide;

namespace {

// Registered in Create; a second window of the studio would find the class already registered.
constexpr wchar_t kWindowClass[] = L"GlimmerStudio";
constexpr wchar_t kSheetClass[] = L"GlimmerStudioSheet";

}  // namespace

// The document starts empty here, and Create installs an empty one again through SetDocument once
// the controls exist.
StudioWindow::StudioWindow(std::filesystem::path programFolder)
    : DialogWindow(StudioControls()), programFolder_(std::move(programFolder)), document_(ShowDocument::Empty()) {}

// The build goes first, since it is cancelled and waited for; then the preview window and picture
// page are released and any melody is stopped.
StudioWindow::~StudioWindow() {
  build_.reset();  // cancels and waits
  showPreview_.reset();
  pictures_.reset();
  StopMelody();
}

bool StudioWindow::Create() {
  WNDCLASSEXW description = {};
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_STUDIO));
  description.hIconSm = description.hIcon;
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  description.lpszClassName = kWindowClass;
  // Registration failure returns before any window is made, so nothing needs undoing.
  if (!RegisterWindowClass(description) || !win32common::RegisterTabSheetClass(kSheetClass)) return false;
  // WS_EX_ACCEPTFILES is what makes Explorer drops arrive as WM_DROPFILES, handled by OnDropFiles.
  if (!CreateWindowFor(kWindowClass, WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       L"Glimmer Studio", RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, nullptr)) {
    return false;
  }
  // A null table is tolerated: TranslateAccelerators then passes every key through.
  accelerators_ = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ACCELERATORS));
  BuildMenu();
  SetUpControls();
  // Made after SetUpControls because it needs the picture list control; its thumbnail notices are
  // posted back here as kThumbnailsWaiting, and caption edits come back through SetOwnCaptions.
  pictures_ = std::make_unique<PicturesPage>(
      Control(kPictureList), WorkerNotice(Hwnd(), kThumbnailsWaiting),
      [this](const std::vector<size_t>& rows, const std::string& text) { SetOwnCaptions(rows, text); });
  SetDesignClientSize(kDesignWidth, kDesignHeight);
  win32common::CenterOnMonitor(Hwnd());
  LayOut();
  // This needs pictures_, because SetDocument calls its Forget.
  SetDocument(ShowDocument::Empty());
  ShowSheet(0);
  return true;
}

void StudioWindow::Show(int showCommand) {
  ShowWindow(Hwnd(), showCommand);
  // Focus is set after ShowWindow so that it lands on the shown tab's list.
  FocusSheet();
  UpdateWindow(Hwnd());
}

bool StudioWindow::TranslateAccelerators(MSG& message) {
  if (accelerators_ == nullptr || Hwnd() == nullptr) return false;
  // Keys an edit field needs for itself stay with it.
  if (message.message == WM_KEYDOWN && (message.wParam == VK_DELETE || message.wParam == VK_UP ||
                                        message.wParam == VK_DOWN)) {
    // Sixteen characters hold the edit control's class name, and a longer name that gets cut off
    // cannot match it.
    wchar_t className[16] = {};
    GetClassNameW(GetFocus(), className, int(std::size(className)));
    // Delete and the arrow keys stay with an edit box instead of becoming Remove or Move
    // accelerators.
    if (_wcsicmp(className, WC_EDITW) == 0) return false;
  }
  return TranslateAcceleratorW(Hwnd(), accelerators_, &message) != 0;
}

// ---------------------------------------------------------------- window and layout

void StudioWindow::SetUpControls() {
  CreateControls();
  // The tab control gets one sheet window per page that MakeSettingsPages returns, in order.
  sheets_.Attach(Control(kTabs), MakeSettingsPages());
  for (int id : {kPictureList, kSettingList, kEffectList, kMelodyList}) {
    SendMessageW(Control(id), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  }
  // Only the effects list has check boxes; toggling one reaches OnNotify as a state image change.
  SendMessageW(Control(kEffectList), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  HWND slider = Control(kSpeedSlider);
  // The speed slider runs from 1 to 10, and a page step moves it by one.
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
  SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
  // The output buttons stay hidden until a build has something to show.
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
}

// Returns how much larger the window's client area, or the given sheet's, is than its design size
// at the current DPI. For example, a client 1000 pixels wide with a scaled design width of 800
// grows 200 pixels, and controls anchored to the right move by that much.
SIZE StudioWindow::Growth(int parent) const {
  const win32common::DpiScale scale = Scale();
  RECT client = {};
  if (parent == win32common::kInWindow) {
    GetClientRect(Hwnd(), &client);
    return SIZE{client.right - scale(kDesignWidth), client.bottom - scale(kDesignHeight)};
  }
  GetClientRect(Control(parent), &client);
  return SIZE{client.right - scale(kSheetDesignWidth), client.bottom - scale(kSheetDesignHeight)};
}

void StudioWindow::LayOut() {
  // WM_SIZE can arrive from CreateWindowFor before the controls exist, so layout waits for the tab
  // control.
  if (Control(kTabs) == nullptr) return;
  const win32common::DpiScale scale = Scale();
  auto growth = [](int parent, const void* self) { return static_cast<const StudioWindow*>(self)->Growth(parent); };
  PlaceControls(growth, this);
  // The sheets fill the tab control's display area; then what is on them follows their size.
  sheets_.PlaceSheets();
  // This second pass places the controls inside the sheets, which only now have their final size.
  PlaceControls(growth, this);
  PlaceSettingsPages();

  SetListColumns(Control(kSettingList), {{L"Setting", 130}, {L"Value", 0}}, scale);
  SetListColumns(Control(kEffectList), {{L"Effect", 0}}, scale);
  SetListColumns(Control(kMelodyList), {{L"Melody", 260}, {L"File", 0}}, scale);
  SendMessageW(Control(kSpeedSlider), TBM_SETTHUMBLENGTH, WPARAM(scale(18)), 0);
  // A true result from the page's layout means the picture list must be refilled; the current
  // selection is kept.
  if (pictures_ != nullptr && pictures_->LayOut(scale)) RefreshPictures(SelectedRows(Control(kPictureList)));
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void StudioWindow::ShowSheet(int sheet) {
  sheets_.Show(sheet);
  // The effect preview timer runs only while the Effects tab is shown.
  if (sheet == kEffectsTab) {
    StartPreview();
  } else {
    KillTimer(Hwnd(), kPreviewTimer);
  }
}

// at() throws if no focus target was recorded for the shown tab.
HWND StudioWindow::DefaultFocus() { return tabFocus_.at(size_t(sheets_.Shown())); }

// The File and View menus are kept in members because they are rebuilt later; the Edit and Build
// menus are filled once. The recent shows are loaded before UpdateCommands lists them.
void StudioWindow::BuildMenu() {
  HMENU bar = CreateMenu();
  fileMenu_ = CreatePopupMenu();
  HMENU buildMenu = CreatePopupMenu();
  HMENU editMenu = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, UINT_PTR(fileMenu_), L"&File");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(editMenu), L"&Edit");
  AppendMenuW(editMenu, MF_STRING, ID_EDIT_UNDO, L"&Undo\tCtrl+Z");
  AppendMenuW(editMenu, MF_STRING, ID_EDIT_REDO, L"&Redo\tCtrl+Y");
  viewMenu_ = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, UINT_PTR(viewMenu_), L"&View");
  AppendMenuW(bar, MF_POPUP, UINT_PTR(buildMenu), L"&Build");
  AppendMenuW(buildMenu, MF_STRING, ID_BUILD_BUILD, L"&Build\tCtrl+B");
  AppendMenuW(buildMenu, MF_STRING, ID_BUILD_CANCEL, L"&Cancel the build");
  SetMenu(Hwnd(), bar);
  recent_ = LoadRecentShows();
  UpdateCommands();
  UpdateViewMenu();
}

// Rebuilds the whole File menu each time, so changes to recent_ show up in it.
void StudioWindow::UpdateCommands() {
  while (GetMenuItemCount(fileMenu_) > 0) DeleteMenu(fileMenu_, 0, MF_BYPOSITION);
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_NEW, L"&New\tCtrl+N");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_OPEN, L"&Open...\tCtrl+O");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_SAVE, L"&Save\tCtrl+S");
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_SAVE_AS, L"Save &As...");
  if (!recent_.empty()) {
    AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
    for (size_t index = 0; index < recent_.size(); ++index) {
      // The number is a mnemonic; for example, the first entry reads "&1 " followed by the path.
      // The ids run up from ID_FILE_RECENT_FIRST, which OnCommand maps back to an index.
      const std::wstring item = L"&" + std::to_wstring(index + 1) + L" " + Wide(recent_[index]);
      AppendMenuW(fileMenu_, MF_STRING, ID_FILE_RECENT_FIRST + index, item.c_str());
    }
  }
  AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(fileMenu_, MF_STRING, ID_FILE_EXIT, L"E&xit");
  const bool building = Building();
  // Build and Cancel are enabled opposite to each other, by command id on the whole menu bar.
  EnableMenuItem(GetMenu(Hwnd()), ID_BUILD_BUILD, building ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(GetMenu(Hwnd()), ID_BUILD_CANCEL, building ? MF_ENABLED : MF_GRAYED);
}

void StudioWindow::UpdateCaption() {
  // The caption uses the manifest's file name, or "show.ini" for a show made from a folder and not
  // yet saved, or otherwise "Untitled".
  std::string name = !document_.File().empty() ? FileName(document_.File())
                     : !document_.Folder().empty() ? std::string("show.ini")
                                                   : std::string("Untitled");
  // An asterisk marks any show that Unsaved reports.
  const std::string caption = name + (Unsaved() ? "*" : "") + " - " + kApplicationTitle;
  SetWindowTextW(Hwnd(), Wide(caption).c_str());
}

// ---------------------------------------------------------------- documents

void StudioWindow::SetDocument(ShowDocument document) {
  // The melody and the show preview are stopped before the document is replaced.
  StopMelody();
  showPreview_.reset();
  document_ = std::move(document);
  // The last build's result and its output buttons refer to the previous show, so both are
  // dropped.
  built_.reset();
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
  pictures_->Forget();
  RefreshPictures();
  RefreshMelodies();
  FillSettings();
  FillEffects();
  UpdateCaption();
  if (!document_.Skipped().empty()) {
    std::string text = "Left out of the show:";
    for (const showpack::SkippedFile& skipped : document_.Skipped()) {
      // The first entry follows the colon after a space and later ones follow "; ", as in "Left
      // out of the show: a.jpg: reason; b.png: reason".
      text += (text.back() == ':' ? " " : "; ") + skipped.Name + ": " + skipped.Reason;
    }
    SetStatus(text);
  } else {
    SetStatus("");
  }
  // A fresh effect preview starts if the Effects tab is already showing.
  if (sheets_.Shown() == kEffectsTab) StartPreview();
}

void StudioWindow::OpenPath(const std::filesystem::path& path) {
  std::error_code error;
  // A failed directory check leaves error set and returns false, so the path is then opened as a
  // manifest.
  if (std::filesystem::is_directory(path, error)) {
    const std::filesystem::path manifest = path / "show.ini";
    if (std::filesystem::is_regular_file(manifest, error)) {
      SetDocument(ShowDocument::Open(manifest));
      Remember(manifest);
    } else {
      // A folder without show.ini becomes an unsaved show and is not added to the recent list.
      SetDocument(ShowDocument::FromFolder(path));
    }
    return;
  }
  SetDocument(ShowDocument::Open(path));
  Remember(document_.File());
}

void StudioWindow::Remember(const std::filesystem::path& manifest) {
  if (manifest.empty()) return;
  // The recent list keeps absolute paths in UTF-8, and RememberRecentShow returns the updated
  // list.
  recent_ = RememberRecentShow(showpack::Utf8OfPath(std::filesystem::absolute(manifest)));
  UpdateCommands();
}

// A show made from a folder exists only in the window until it is saved.
bool StudioWindow::Unsaved() const {
  return document_.Modified() || (document_.File().empty() && !document_.Folder().empty());
}

bool StudioWindow::ConfirmDiscard() {
  // A "Yes" answer returns what Save returns, so a Save As dialog that is cancelled also cancels
  // the discard.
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
  // A stale index is ignored before the user is asked anything.
  if (index >= recent_.size() || !ConfirmDiscard()) return;
  OpenPath(showpack::PathOfUtf8(recent_[index]));
}

bool StudioWindow::Save() {
  // Values still being typed on the settings pages are committed first, so they are saved too.
  CommitSettingsPages();
  if (document_.File().empty()) {
    // A show made from a folder is saved there, as `showpack new` would have written it.
    std::error_code error;
    const std::filesystem::path beside = document_.Folder() / "show.ini";
    // When there is no folder, or a show.ini already sits in it, Save As asks for a file instead
    // of writing over it.
    if (document_.Folder().empty() || std::filesystem::exists(beside, error)) return SaveAs();
    document_.SaveAs(beside);
  } else {
    document_.Save();
  }
  // The file is remembered after saving, because SaveAs on the document can change
  // document_.File().
  Remember(document_.File());
  UpdateCaption();
  return true;
}

bool StudioWindow::SaveAs() {
  // The suggested name is the current file, or show.ini inside the show's folder, or a bare
  // "show.ini".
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

void StudioWindow::UndoStep(bool redo) {
  // What is being typed is a step of its own, undone first.
  CommitSettingsPages();
  // Every tab is refilled afterwards because an undo step can touch pictures, melodies, settings
  // or effects.
  if (redo) {
    document_.Redo();
  } else {
    document_.Undo();
  }
  RefreshPictures();
  RefreshMelodies();
  FillSettings();
  FillEffects();
  Edited();
}

// Runs after each change: it marks the caption, refreshes the pages and repaints the colour
// swatch.
void StudioWindow::Edited() {
  UpdateCaption();
  RefreshSettingsPages();
  InvalidateRect(Control(kSwatch), nullptr, FALSE);
}

// ---------------------------------------------------------------- messages

int StudioWindow::Ask(const std::string& text, UINT buttons) {
  return MessageBoxW(Hwnd(), Wide(text).c_str(), Wide(kApplicationTitle).c_str(), buttons);
}

void StudioWindow::SetStatus(const std::string& text) { SetWindowTextW(Control(kStatus), Wide(text).c_str()); }

void StudioWindow::OnDropFiles(HDROP drop) {
  // Passing 0xFFFFFFFF as the index asks for the number of dropped items.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::filesystem::path> files, folders;
  for (UINT index = 0; index < count; ++index) {
    // The first call gives the length without the terminator, hence the +1; the resize then trims
    // to the characters actually copied.
    std::wstring name(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, index, name.data(), UINT(name.size())));
    std::filesystem::path path(name);
    std::error_code error;
    (std::filesystem::is_directory(path, error) ? folders : files).push_back(path);
  }
  // The drop handle is released once every name is read.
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
  // The recent and preview-size ids are ranges, so they are checked before the switch.
  if (id >= ID_FILE_RECENT_FIRST && id < ID_FILE_RECENT_FIRST + int(kMaxRecentShows)) {
    OpenRecent(size_t(id - ID_FILE_RECENT_FIRST));
    return;
  }
  if (id >= ID_VIEW_PREVIEW_SIZE_FIRST && id < ID_VIEW_PREVIEW_SIZE_FIRST + int(std::size(kShowPreviewSizes))) {
    // The table entry is stored as it is; the menu's first entry shows the monitor's size but
    // stores the table's first value.
    showPreviewSize_ = kShowPreviewSizes[id - ID_VIEW_PREVIEW_SIZE_FIRST];
    UpdateViewMenu();
    return;
  }
  // Menu commands arrive with code 0, the same as BN_CLICKED, and accelerators with code 1; other
  // control notices are ignored.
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
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: UndoStep(id == ID_EDIT_REDO); break;
    case ID_EDIT_REMOVE:
      if (auto list = FocusedList()) RemoveSelected(*list);
      break;
    case ID_EDIT_MOVE_UP:
    case ID_EDIT_MOVE_DOWN:
      if (auto list = FocusedList()) MoveSelected(*list, id == ID_EDIT_MOVE_UP ? -1 : 1);
      break;
    case ID_VIEW_NEXT_TAB:
    case ID_VIEW_PREVIOUS_TAB:
      // Adding Count − 1 steps backwards without going negative; for example, with 4 tabs and tab
      // 0 shown, Previous gives (0 + 3) % 4 = 3.
      ShowSheet((sheets_.Shown() + (id == ID_VIEW_NEXT_TAB ? 1 : sheets_.Count() - 1)) % sheets_.Count());
      FocusSheet();
      break;
    case IDOK:
      // Enter in the setting edit applies that setting before the pages commit.
      if (GetFocus() == Control(kSettingEdit)) ApplySetting();
      CommitSettingsPages();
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
    case ID_VIEW_DETAILS:
    case ID_VIEW_MEDIUM:
    case ID_VIEW_LARGE:
    // The view commands are consecutive, so the offset from ID_VIEW_DETAILS is the PictureView
    // value.
    case ID_VIEW_EXTRA_LARGE: SetPictureView(PictureView(id - ID_VIEW_DETAILS)); break;
    case ID_VIEW_CAPTION:
    case kPictureCaptionButton:
      // The Pictures tab is brought up first so that the caption edit is visible.
      ShowSheet(kPicturesTab);
      pictures_->EditCaption();
      break;
    case ID_VIEW_SHOW_PREVIEW: ToggleShowPreview(); break;
    case ID_VIEW_PREVIEW_MUSIC:
      showPreviewMusic_ = !showPreviewMusic_;
      UpdateViewMenu();
      break;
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
        // The new melodies come back as rows, which are selected when the list is refilled.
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
    ShowSheet(sheets_.Chosen());
    return 0;
  }
  if (id == kPictureList && pictures_ != nullptr) {
    // The picture page handles its own notices first; an empty result lets them fall through to
    // the code below.
    if (const std::optional<LRESULT> handled = pictures_->OnNotify(header)) return *handled;
  }
  if (header.code == LVN_BEGINDRAG && (id == kPictureList || id == kMelodyList)) {
    dragList_ = id;
    // Capturing the mouse makes the WM_LBUTTONUP that ends the drag come here even outside the
    // list.
    SetCapture(Hwnd());
    return 0;
  }
  // While filling_ is set, refills of a list raise no item-change handling.
  if (header.code != LVN_ITEMCHANGED || filling_) return 0;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  const bool nowSelected = (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
                           !(change.uOldState & LVIS_SELECTED);
  // The XOR catches both selecting and deselecting, whereas nowSelected is only the change to
  // selected.
  const bool selectionChanged = (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED);
  if (id == kPictureList && selectionChanged) {
    FollowPictureSelection();
  } else if (id == kSettingList && nowSelected) {
    ShowSetting(change.iItem);
  } else if (id == kEffectList) {
    const UINT checkChange = (change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK;
    // A change from an old state of zero is skipped, so only a change from one check image to
    // another counts as the user's.
    if ((change.uChanged & LVIF_STATE) && checkChange != 0 && change.uOldState != 0) OnEffectChecked();
    if (nowSelected) StartPreview();
  }
  return 0;
}

void StudioWindow::OnClose() {
  // Building also covers the manifest still being read, but only a running build_ delays the close
  // below.
  if (Building()) {
    if (Ask("A show is being built. Stop the build and close?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  if (!ConfirmDiscard()) return;
  // The window stays until the engine has stopped; closeAfterBuild_ tells the build's end to close
  // it.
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
      // A speed change is applied only when the slider is released, not at each step of the drag.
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
      // A minimized window has a zero client area, so layout is skipped.
      if (wParam != SIZE_MINIMIZED) LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      const win32common::DpiScale scale = Scale();
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
      // The minimum tracking size scales with DPI.
      limits.ptMinTrackSize = POINT{scale(kMinimumWidth), scale(kMinimumHeight)};
      return 0;
    }
    case WM_LBUTTONUP:
      // dragList_ is cleared before ReleaseCapture, because that call sends WM_CAPTURECHANGED,
      // which would clear it too.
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
      pictures_->OnThumbnails();
      return 0;
    case kShowPreviewClosed:
      // The preview window has closed itself, so only the pointer is released.
      showPreview_.reset();
      return 0;
    case kBuildEventsWaiting:
      OnBuildEvents();
      return 0;
    case kManifestRead:
      OnManifestRead();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      // The preview timer stops with the window, and the quit message ends the message loop.
      KillTimer(Hwnd(), kPreviewTimer);
      PostQuitMessage(0);
      return 0;
  }
  return DialogWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace studio
