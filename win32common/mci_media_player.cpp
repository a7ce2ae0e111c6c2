#include "win32common/mci_media_player.h"

#include <mmsystem.h>

#include "base/error.h"
#include "base/wide_text.h"

namespace win32common {

namespace {

std::string MciErrorText(MCIERROR error) {
  wchar_t text[256] = {};
  if (!mciGetErrorStringW(error, text, 256)) return "media error " + std::to_string(error);
  return base::Utf8(text);
}

// The path for MCI_OPEN. Some MCI drivers open the file by its ANSI name (Wine's wave driver
// does): a path with letters outside the ANSI code page reaches them in its short form, which
// has none, where the volume keeps short names.
std::wstring ElementPath(const std::string& fileName) {
  std::wstring path = base::Wide(fileName);
  BOOL lossy = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr, 0, nullptr, &lossy);
  if (!lossy) return path;
  std::wstring shortPath(path.size() + 1, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), DWORD(shortPath.size()));
  if (length == 0 || length >= shortPath.size()) return path;
  shortPath.resize(length);
  return shortPath;
}

}  // namespace

MciMediaPlayer::~MciMediaPlayer() {
  if (device_ != 0) mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, 0);
}

DWORD MciMediaPlayer::NotifyFlags() {
  // The notify setting holds for one command, as the show expects of its media component.
  const DWORD flags = notify_ && window_ != nullptr ? MCI_NOTIFY : 0;
  notify_ = true;
  return flags;
}

void MciMediaPlayer::Open(const std::string& fileName) {
  if (device_ != 0) Close();
  const std::wstring element = ElementPath(fileName);
  MCI_OPEN_PARMSW open = {};
  open.lpstrElementName = element.c_str();
  notify_ = true;
  const MCIERROR error = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
  if (error != 0) throw base::Error(MciErrorText(error));
  device_ = open.wDeviceID;
}

void MciMediaPlayer::Play() {
  if (device_ == 0) throw base::Error("no media device is open");
  MCI_PLAY_PARMS play = {};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window_);
  play.dwFrom = 0;
  const MCIERROR error =
      mciSendCommandW(device_, MCI_PLAY, MCI_FROM | NotifyFlags(), reinterpret_cast<DWORD_PTR>(&play));
  if (error != 0) throw base::Error(MciErrorText(error));
}

void MciMediaPlayer::Close() {
  if (device_ == 0) return;
  MCI_GENERIC_PARMS close = {};
  close.dwCallback = reinterpret_cast<DWORD_PTR>(window_);
  const UINT device = device_;
  device_ = 0;
  const MCIERROR error =
      mciSendCommandW(device, MCI_CLOSE, MCI_WAIT | NotifyFlags(), reinterpret_cast<DWORD_PTR>(&close));
  if (error != 0) throw base::Error(MciErrorText(error));
}

base::NotifyResult MciMediaPlayer::ResultOf(WPARAM code) {
  switch (code) {
    case MCI_NOTIFY_SUCCESSFUL:
      return base::NotifyResult::Successful;
    case MCI_NOTIFY_SUPERSEDED:
      return base::NotifyResult::Superseded;
    case MCI_NOTIFY_ABORTED:
      return base::NotifyResult::Aborted;
    default:
      return base::NotifyResult::Failure;
  }
}

}  // namespace win32common
