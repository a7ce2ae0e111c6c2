/*
 * Implements the test Recorder: each draw callback and host action appends one Event to Events in
 * call order, and Copies, Steps and Count read that list back. OnDraw labels the picture read by
 * comparing pointers with NewFrame and Target, so those must be set before the run. Pattern builds
 * the two test pictures. Record wires a RecordedRun, a Canvas and a Transition together, steps
 * them with Host, shows any notice and then calls Finish.
 */
#include "transitions/tests/recorder.h"

namespace transitions::testing {

void Recorder::OnDraw(const DrawOp& op) {
  Event e;
  e.Kind = op.Kind == DrawKind::Copy ? EventKind::Copy : EventKind::Draw;
  e.Dst = op.Dst;
  e.Src = op.Src;
  // Compares addresses only: any other bitmap, even one equal in content, is labelled Other.
  e.Source = op.Source == NewFrame ? From::NewFrame
             : op.Source == Target ? From::Target
                                   : From::Other;
  e.Clipped = op.Clip != nullptr;
  // ClipBox stays at its default when unclipped, so unclipped events compare equal whatever
  // op.ClipBox held.
  if (op.Clip != nullptr) e.ClipBox = op.ClipBox;
  Events.push_back(e);
}

void Recorder::Sleep(int32_t milliseconds) {
  Event e;
  e.Kind = EventKind::Sleep;
  e.Milliseconds = milliseconds;
  Events.push_back(e);
}

void Recorder::ProcessMessages() {
  Event e;
  e.Kind = EventKind::ProcessMessages;
  Events.push_back(e);
  // Host compares this count with AbortAt after each call.
  ++ProcessCount;
}

void Recorder::ShowMessage(const std::string& text, const std::string& caption) {
  Event e;
  e.Kind = EventKind::Message;
  // Caption first, so tests compare against "caption|text".
  e.Text = caption + "|" + text;
  Events.push_back(e);
}

std::ostream& operator<<(std::ostream& out, const Event& e) {
  // Both tables are indexed by enum value, so their order must match the EventKind and From
  // declarations.
  static const char* const kKinds[] = {"Copy", "Draw", "Sleep", "ProcessMessages", "Message"};
  static const char* const kFroms[] = {"new", "target", "other"};
  auto rect = [&out](const raster::Rect& r) {
    out << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
  };
  out << kKinds[int(e.Kind)];
  switch (e.Kind) {
    case EventKind::Copy:
    case EventKind::Draw:
      out << " ";
      rect(e.Dst);
      out << " <- " << kFroms[int(e.Source)] << " ";
      rect(e.Src);
      if (e.Clipped) {
        out << " clip ";
        rect(e.ClipBox);
      }
      break;
    case EventKind::Sleep:
      out << " " << e.Milliseconds;
      break;
    case EventKind::Message:
      out << " " << e.Text;
      break;
    case EventKind::ProcessMessages:
      break;
  }
  return out;
}

std::vector<Event> Recorder::Copies() const {
  std::vector<Event> copies;
  for (const Event& e : Events) {
    if (e.Kind == EventKind::Copy) copies.push_back(e);
  }
  return copies;
}

std::vector<std::vector<Event>> Recorder::Steps() const {
  // Starts with one list for draws before the first pause, and each ProcessMessages opens a new
  // one: n pauses give n + 1 lists. Sleep and Message events are dropped.
  std::vector<std::vector<Event>> steps(1);
  for (const Event& e : Events) {
    if (e.Kind == EventKind::ProcessMessages) {
      steps.emplace_back();
    } else if (e.Kind == EventKind::Copy || e.Kind == EventKind::Draw) {
      steps.back().push_back(e);
    }
  }
  return steps;
}

int32_t Recorder::Count(EventKind kind) const {
  int32_t n = 0;
  for (const Event& e : Events) n += e.Kind == kind ? 1 : 0;
  return n;
}

namespace {

raster::Bitmap Pattern(int32_t width, int32_t height, uint32_t salt) {
  raster::Bitmap b(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ salt;
      // The low 23 bits come from the mixed value; bit 23 is set only for a non-zero salt, so the
      // two pictures differ in every pixel.
      h *= 2654435761u;
      // The top bit of red tells the two pictures apart.
      b.Set(x, y, (h & 0x007FFFFFu) | (salt != 0 ? 0x00800000u : 0u));
    }
  }
  return b;
}

}  // namespace

raster::Bitmap OldPicture(int32_t width, int32_t height) { return Pattern(width, height, 0); }
raster::Bitmap NewPicture(int32_t width, int32_t height) {
  return Pattern(width, height, 0x5bd1e995u);
}

std::unique_ptr<RecordedRun> Record(const RunOptions& options) {
  auto run = std::make_unique<RecordedRun>();
  run->OldFrame = OldPicture(options.Width, options.Height);
  run->NewFrame = NewPicture(options.Width, options.Height);
  run->Target = run->OldFrame;
  run->Record.Seed = options.Seed;
  run->Record.AbortAt = options.AbortAt;
  // OnDraw needs these addresses to label sources; they point into the heap-held run, which stays
  // put after it is returned.
  run->Record.NewFrame = &run->NewFrame;
  run->Record.Target = &run->Target;
  Canvas canvas(run->Target, &run->Record);
  base::RandomGenerator random;
  random.Seed = options.Seed;
  Transition transition(canvas, run->NewFrame, options.Effect, options.Steps, random);
  run->Effect = transition.Effect();
  run->Record.Host(options.FrameDelay, [&] { return transition.Step(); },
                   [&] { return transition.ExtraPause(); });
  // The notice is shown before Finish, so its Message precedes the final draw.
  if (const auto& notice = transition.Notice()) run->Record.ShowMessage(notice->Text, notice->Caption);
  transition.Finish();
  return run;
}

}  // namespace transitions::testing
