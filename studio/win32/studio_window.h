#pragma once
// Glimmer Studio's one window: the show open in it (studio::ShowDocument) on four tabs —
// pictures with thumbnails, the show's settings, the effects with a live preview, the music —
// the File and Build menus, and the build bar. Long work runs on the core's workers
// (ThumbnailQueue, BuildJob); their results come back as posted messages.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "studio/core/build_job.h"
#include "studio/core/effect_preview.h"
#include "studio/core/show_document.h"
#include "studio/core/thumbnail_queue.h"
#include "studio/win32/pages/settings_page_window.h"
#include "studio/win32/pages/pictures_page.h"
#include "studio/win32/show_preview_window.h"
#include "win32common/dialog_window.h"
#include "win32common/tab_sheet.h"

namespace studio {

inline constexpr char kApplicationTitle[] = "Glimmer Studio";

// Posted by the workers when their results start waiting.
inline constexpr UINT kThumbnailsWaiting = WM_APP + 1;
inline constexpr UINT kBuildEventsWaiting = WM_APP + 2;
inline constexpr UINT kManifestRead = WM_APP + 3;
// Posted by the show preview's window when it has closed.
inline constexpr UINT kShowPreviewClosed = WM_APP + 4;

// The notice a worker gives when its results start waiting: `message` posted to `window`.
inline std::function<void()> WorkerNotice(HWND window, UINT message) {
  return [window, message] { PostMessageW(window, message, 0, 0); };
}

class StudioWindow : public win32common::DialogWindow {
 public:
  // `programFolder` holds saver.scr and setup.exe, which a build starts from.
  explicit StudioWindow(std::filesystem::path programFolder);
  ~StudioWindow() override;

  // Makes the window and its controls, hidden; false on failure.
  bool Create();
  void Show(int showCommand);
  // A manifest opens; a folder becomes a new show of its files (its show.ini when it has one).
  void OpenPath(const std::filesystem::path& path);
  // For the message loop: the accelerators go to this window.
  bool TranslateAccelerators(MSG& message);

 protected:
  // Lays the controls out for the window's size and DPI: the lists stretch, the buttons follow.
  void LayOut() override;
  // The list of the tab shown.
  HWND DefaultFocus() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Window and layout
  // Sets up the controls once made: tabs, list styles, the slider's range.
  void SetUpControls();
  SIZE Growth(int parent) const;
  void ShowSheet(int sheet);
  void FocusSheet() { SetFocus(DefaultFocus()); }
  void BuildMenu();
  void UpdateCaption();
  void UpdateCommands();

  // Commands
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  void OnDropFiles(HDROP drop);
  void NewShow();
  void OpenShow();
  void OpenRecent(size_t index);
  bool Save();
  bool SaveAs();
  bool Unsaved() const;
  bool ConfirmDiscard();
  void SetDocument(ShowDocument document);
  // Edit > Undo or Redo: one step of the document's, every tab shown again.
  void UndoStep(bool redo);
  void Remember(const std::filesystem::path& manifest);

  // Pictures and melodies
  void RefreshPictures(const std::vector<size_t>& select = {});
  void RefreshMelodies(const std::vector<size_t>& select = {});
  void AddPictureFiles(const std::vector<std::filesystem::path>& files);
  void AddPictureFolder(const std::filesystem::path& folder);
  void RemoveSelected(FileList list);
  void MoveSelected(FileList list, int delta);
  void MakeFirstPicture();
  void UsePreviewPicture();
  void SetPictureView(PictureView view);
  // The captions typed for these rows of the picture list; an empty text: the template again.
  void SetOwnCaptions(const std::vector<size_t>& rows, const std::string& text);
  HWND ListOf(FileList list) const;
  std::optional<FileList> FocusedList() const;
  void DropDragged(int listId, POINT point);
  void PlayMelody();
  void StopMelody();

  // Settings
  void FillSettings();
  void ShowSetting(int row);
  void ApplySetting();
  void ResetSetting();
  void BrowseSetting();
  // The key of the row chosen in the settings list; null when none is.
  const showpack::ManifestKey* ChosenSettingKey() const;
  void PaintSwatch(const DRAWITEMSTRUCT& item);
  void Edited();

  // The settings pages (studio_pages.cpp): the tabs' windows in order, made with the pages.
  std::vector<HWND> MakeSettingsPages();
  void PlaceSettingsPages();
  void RefreshSettingsPages();
  void CommitSettingsPages();
  void SettingsPageEdited();
  // The pages that show something of the picture chosen in the Pictures list follow it.
  void FollowPictureSelection();

  // Effects
  void FillEffects();
  void OnEffectChecked();
  void SetAllEffects(bool on);
  void OnEffectSpeed();
  void StartPreview();
  void OnPreviewTimer();
  void PaintPreview(const DRAWITEMSTRUCT& item);

  // The show preview (F5): opened, or closed when it is open.
  void ToggleShowPreview();
  void UpdateViewMenu();

  // Build
  void Build(bool skipUnreadable = false);
  bool Building() const { return build_ != nullptr || readingManifest_.valid(); }
  void OnManifestRead();
  void CancelBuild();
  void OnBuildEvents();
  void BuildEnded(const BuildResult& result, const showpack::BuildOutputs& outputs);
  void SetBuilding(bool building);
  void SetStatus(const std::string& text);
  void OpenOutputFolder();
  void TryShow();
  void InstallShow();
  // ShellExecute of a built show or its folder; a path Windows refuses is named in a message.
  void RunInShell(const wchar_t* verb, const std::filesystem::path& file, const wchar_t* parameters,
                  const std::filesystem::path& folder);

  void OnClose();
  int Ask(const std::string& text, UINT buttons);

  std::filesystem::path programFolder_;
  ShowDocument document_;
  HMENU fileMenu_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::vector<std::string> recent_;
  win32common::TabSheets sheets_;
  bool filling_ = false;

  std::unique_ptr<PicturesPage> pictures_;
  HMENU viewMenu_ = nullptr;
  std::unique_ptr<ShowPreviewWindow> showPreview_;
  SIZE showPreviewSize_ = {0, 0};  // 0 × 0: the monitor's
  bool showPreviewMusic_ = true;   // the show is seen and heard as it will play

  int settingRow_ = -1;
  std::vector<std::unique_ptr<SettingsPageWindow>> pages_;
  SettingsPageWindow* musicPage_ = nullptr;  // on the Music sheet, under the melodies
  std::vector<HWND> tabFocus_;         // what has the focus when a tab is brought up

  EffectPreview preview_;
  int previewEffect_ = 0;
  size_t previewPicture_ = 0;
  int previewPause_ = 0;  // ticks to wait before the run starts again
  std::string previewNote_;

  std::future<showpack::Manifest> readingManifest_;  // before a build starts
  bool skipUnreadable_ = false;
  bool cancelBeforeStart_ = false;
  std::unique_ptr<BuildJob> build_;
  std::optional<BuildResult> built_;
  std::filesystem::path builtShow_;
  bool closeAfterBuild_ = false;
  bool melodyOpen_ = false;
  int dragList_ = 0;  // the list whose rows are being dragged, by its control id
};

}  // namespace studio
