/* respond_probe: how quickly a program's window answers, for the end-to-end cases. Every 10 ms
 * it sends WM_NULL to the first visible top-level window whose title contains TITLE, with
 * SendMessageTimeout, and keeps the longest wait, until STOP_FILE exists or SECONDS pass.
 *
 *   respond_probe.exe TITLE STOP_FILE SECONDS
 *
 * Prints "probes N worst MS at MS" (the worst wait and when it began, from the first probe) and exits 0; 1 when no such window shows up within SECONDS. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t* wanted;
static HWND found;

static BOOL CALLBACK MatchTitle(HWND window, LPARAM unused) {
  wchar_t title[512] = {0};
  (void)unused;
  GetWindowTextW(window, title, 512);
  if (!IsWindowVisible(window) || wcsstr(title, wanted) == NULL) return TRUE;
  found = window;
  return FALSE;
}

static double Now(void) {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return (double)count.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  wanted = argv[1];
  const double end = Now() + _wtof(argv[3]) * 1000.0;
  while (found == NULL && Now() < end) {
    EnumWindows(MatchTitle, 0);
    if (found == NULL) Sleep(50);
  }
  if (found == NULL) {
    fprintf(stderr, "respond_probe: no visible window has that title\n");
    return 1;
  }
  double worst = 0, worstAt = 0;
  const double start = Now();
  long probes = 0;
  while (Now() < end && GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES && IsWindow(found)) {
    DWORD_PTR result = 0;
    const double sent = Now();
    SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    const double waited = Now() - sent;
    if (waited > worst) {
      worst = waited;
      worstAt = sent - start;
    }
    ++probes;
    Sleep(10);
  }
  printf("probes %ld worst %.1f at %.0f\n", probes, worst, worstAt);
  return 0;
}
