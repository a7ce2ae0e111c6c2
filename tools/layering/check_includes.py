#!/usr/bin/env python3
"""Fails, naming the file and line, when an include crosses the rooms' arrows.

The arrows are the table under "## What may include what" in docs/ARCHITECTURE.md: each row names
a room and the rooms it may use directly; a room may also use whatever those may use. A room's
tests, benchmarks and fuzzers may use what the room may, `testsupport`, and the test fixtures of
those rooms. Includes inside one room are free.
"""
import pathlib
import re
import sys

TEST_PARTS = {"tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(doc: pathlib.Path) -> dict[str, set[str]]:
    text = doc.read_text(encoding="utf-8")
    section = text.split("## What may include what", 1)
    if len(section) != 2:
        sys.exit(f"{doc}: no section \"## What may include what\"")
    table: dict[str, set[str]] = {}
    for line in section[1].splitlines():
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 2 or not cells[0].startswith("`"):
            continue
        room = cells[0].strip("`")
        table[room] = {u.strip().strip("`") for u in cells[1].split(",") if u.strip() not in ("", "—")}
    return table


def closure(table: dict[str, set[str]]) -> dict[str, set[str]]:
    reach: dict[str, set[str]] = {}

    def visit(room: str, seen: tuple[str, ...]) -> set[str]:
        if room in reach:
            return reach[room]
        if room in seen:
            sys.exit("the table of rooms has a cycle: " + " -> ".join(seen + (room,)))
        found: set[str] = set()
        for used in table.get(room, set()):
            found |= {used} | visit(used, seen + (room,))
        reach[room] = found
        return found

    for room in table:
        visit(room, ())
    return reach


def room_of(path: str, rooms: list[str]) -> str | None:
    for room in rooms:
        if path == room or path.startswith(room + "/"):
            return room
    return None


def is_test_path(path: str) -> bool:
    return any(part in TEST_PARTS for part in path.split("/"))


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    table = read_table(root / "docs" / "ARCHITECTURE.md")
    rooms = sorted(table, key=len, reverse=True)
    reach = closure(table)
    faults = []
    for file in sorted(root.rglob("*")):
        rel = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp", ".c") or rel.startswith(("build/", ".git/")):
            continue
        own = room_of(rel, rooms)
        if own is None:
            faults.append(f"{rel}: in no room of the table")
            continue
        allowed = reach[own] | {own}
        testing = is_test_path(rel)
        if testing:
            allowed = allowed | {"testsupport"} | reach.get("testsupport", set())
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            used = room_of(target, rooms)
            if used is None or used == own:
                continue
            if used not in allowed:
                faults.append(f"{rel}:{number}: {own} may not include {target} ({used})")
            elif is_test_path(target) and not testing:
                faults.append(f"{rel}:{number}: {own} includes the test fixture {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the rooms' arrows (docs/ARCHITECTURE.md, \"What may include what\")")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
