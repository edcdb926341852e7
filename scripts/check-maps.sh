#!/usr/bin/env bash
# Fails when a map of the tree is untrue, naming the map's line or the file
# to add, so that a file added on one branch is placed at once on merging.
# Usage: scripts/check-maps.sh [REPOSITORY]   (default: this checkout)
#
# The maps:
# - A folder's map is the README.md at its door: its table whose first
#   column is headed "File" names, in backticks in that column, every C++
#   file, script and header of the folder and of its subfolders up to the
#   next README.md down. A name is a path from the README's folder: a file
#   ("Surface.h"), a stem for every file of that name ("Surface": Surface.h
#   and Surface.cpp), a pattern ("*_test.cpp"; "*" stays within a folder)
#   or a folder ("graphics/", which must be there and covers nothing).
#   A file belongs to the map nearest above it and to no other.
# - Every path from the top of the tree (engine/model/GameObject.h) that a
#   document, a map or a C++ comment names is there.
# - The tables of docs/architecture.md with the columns "File" and
#   "Function": the file is there and defines each function named beside it.
# - engine/globals/GlobalVariables.h: each global's comment line names the
#   files that write it (every file that assigns it among them) and those
#   that read it (files or folders, each really reading it, none left out);
#   each function declared in namespace GlobalVariables is listed once with
#   the file that defines it.
set -euo pipefail

repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$repo"

roots='platform engine objects subgames frontend app tools tests bench fuzz scripts'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fixture games and kept fuzz inputs are data, not code.
find_code() {
  # shellcheck disable=SC2086
  find $roots \( -path tests/fixtures -o -path fuzz/regressions -o -path fuzz/corpus/\*/\* \) -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.sh' -o -name '*.py' \) -print | sort
}
find_code >"$work/code"
# shellcheck disable=SC2086
find $roots \( -path tests/fixtures -o -path fuzz/regressions \) -prune -o -type f -name README.md -print | sort >"$work/maps"
# Everything that may be named: the tree's files and folders, outside the build folders.
find . \( -path ./.git -o -path './build*' \) -prune -o -print | sed 's|^\./||' | sort >"$work/paths"
find . \( -path ./.git -o -path './build*' \) -prune -o -type d -print | sed 's|^\./||' | sort >"$work/folders"

failures=0
report() {
  if [ -s "$1" ]; then
    cat "$1"
    failures=$((failures + $(wc -l <"$1")))
  fi
}

# --- Folder maps -------------------------------------------------------------
# shellcheck disable=SC2046
awk -v codeList="$work/code" -v pathList="$work/paths" -v folderList="$work/folders" -v mapList="$work/maps" '
function dirOf(path) { if (path !~ /\//) return ""; sub(/\/[^\/]*$/, "", path); return path }
function join(folder, name) { return folder == "" ? name : folder "/" name }
function globRegex(pattern,    out, i, c) {
    out = "^"
    for (i = 1; i <= length(pattern); i++) {
        c = substr(pattern, i, 1)
        if (c == "*") out = out "[^/]*"
        else if (c ~ /[.+?()|{}\[\]^$\\]/) out = out "\\" c
        else out = out c
    }
    return out "$"
}
function claim(file, map) {
    if (owner[file] != "" && owner[file] != map)
        printf "%s: named by two maps, %s and %s; it belongs to %s only\n", file, owner[file], map, nearest(file)
    else owner[file] = map
}
function nearest(file,    folder) {
    folder = dirOf(file)
    while (folder != "") {
        if ((folder "/README.md") in isMap) return folder "/README.md"
        folder = dirOf(folder)
    }
    return ""
}
function resolve(map, line, name,    folder, full, found, file, base, regex) {
    folder = dirOf(map); full = join(folder, name); found = 0
    if (name ~ /\/$/) {
        sub(/\/$/, "", full)
        if (!(full in isFolder)) printf "%s:%d: names the folder %s, which is not there\n", map, line, name
        return
    }
    if (name ~ /\*/) {
        regex = globRegex(full)
        for (file in isCode) if (file ~ regex) { claim(file, map); found++ }
    } else {
        base = name; sub(/.*\//, "", base)
        if (base ~ /\./) {
            if (full in isCode) { claim(full, map); found++ }
            else if (full in isPath) found++
        } else
            for (file in isCode) if (index(file, full ".") == 1 && substr(file, length(full) + 2) !~ /[\/.]/) {
                claim(file, map); found++
            }
    }
    if (!found) printf "%s:%d: names %s, which is not there\n", map, line, name
}
BEGIN {
    while ((getline path < codeList) > 0) isCode[path] = 1
    while ((getline path < pathList) > 0) isPath[path] = 1
    while ((getline path < folderList) > 0) isFolder[path] = 1
    while ((getline path < mapList) > 0) isMap[path] = 1
}
FNR == 1 { inMap = 0 }
/^\|/ {
    cell = $0; sub(/^\|[ \t]*/, "", cell); sub(/[ \t]*\|.*$/, "", cell)
    if (tolower(cell) == "file" || tolower(cell) == "files") { inMap = 1; next }
    if (!inMap || cell ~ /^:?-+:?$/) next
    while (match(cell, /`[^`]+`/)) {
        resolve(FILENAME, FNR, substr(cell, RSTART + 1, RLENGTH - 2))
        cell = substr(cell, RSTART + RLENGTH)
    }
    next
}
{ inMap = 0 }
END {
    for (file in isCode) {
        door = nearest(file)
        if (door == "") {
            top = file; sub(/\/.*/, "", top)
            printf "%s: no map covers it; %s/README.md is missing\n", file, top
        } else if (owner[file] == "")
            printf "%s: in no map; add a row for it to %s\n", file, door
        else if (owner[file] != door)
            printf "%s: named by %s, but the map of its folder is %s\n", file, owner[file], door
    }
}' $(cat "$work/maps") </dev/null | sort >"$work/folder-maps"
report "$work/folder-maps"

# --- Paths named in documents and comments -----------------------------------
{
  find . -maxdepth 1 -name '*.md' -print
  find docs -name '*.md' -print
  cat "$work/maps"
  grep -E '\.(h|cpp)$' "$work/code"
} | sed 's|^\./||' | sort -u | xargs awk -v pathList="$work/paths" '
BEGIN {
    while ((getline path < pathList) > 0) {
        isPath[path] = 1
        # A stem names the files of that name: engine/scripts/Command.
        if (path ~ /\/[^\/]+\.[a-z]+$/) { stem = path; sub(/\.[a-z]+$/, "", stem); isPath[stem] = 1 }
    }
    pattern = "(platform|engine|objects|subgames|frontend|app|tools|tests|bench|fuzz|scripts|cmake|docs|games)/[A-Za-z0-9_.\\/-]*"
}
{
    text = $0
    if (FILENAME ~ /\.(h|cpp)$/) {
        at = index(text, "//")
        if (at == 0) next
        text = substr(text, at + 2)
    }
    while (match(text, pattern)) {
        path = substr(text, RSTART, RLENGTH); before = RSTART > 1 ? substr(text, RSTART - 1, 1) : ""
        rest = substr(text, RSTART + RLENGTH, 1)
        text = substr(text, RSTART + RLENGTH)
        # Part of a longer word or path (build/game-demo, $XDG_DATA_HOME/...), or a pattern.
        if (before ~ /[A-Za-z0-9_.\/$<-]/ || rest ~ /[<*{]/) continue
        sub(/[.]+$/, "", path); sub(/\/$/, "", path)
        # A map names its files from its own folder (scripts/Command in engine/).
        folder = FILENAME; sub(/\/?[^\/]*$/, "", folder)
        if (!(path in isPath) && !((folder "/" path) in isPath))
            printf "%s:%d: names %s, which is not there\n", FILENAME, FNR, path
    }
}' | sort -u >"$work/paths-named"
report "$work/paths-named"

# --- The architecture page: where to change what -----------------------------
page=docs/architecture.md
if [ -f "$page" ]; then
  awk '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function ticked(s, list,    n) {
    n = 0
    while (match(s, /`[^`]+`/)) { list[++n] = substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
    return n
}
# A definition begins at the start of a line in a .cpp; a header may define
# or declare a member inside its class, so there it may be indented. A
# function named with its class or namespace (A::B) is defined as A::B, or
# as B in a file that opens that class or namespace.
function defines(file, function_,    name, owner, line, found, bare, opened, header) {
    name = function_; sub(/.*::/, "", name)
    owner = ""; if (function_ ~ /::/) { owner = function_; sub(/::[^:]*$/, "", owner); sub(/.*::/, "", owner) }
    header = file ~ /\.h$/; found = 0; bare = 0; opened = owner == ""
    while ((getline line < file) > 0) {
        if (line ~ /^[ \t]*\/\//) continue
        if (owner != "" && line ~ ("^(namespace|class|struct) " owner "[ {:]")) opened = 1
        if (owner != "" && index(line, function_ "(") > 0 && line !~ /^[ \t]/) found = 1
        if (match(line, "(^|[^A-Za-z0-9_:])" name "[ \t]*\\(") && (header || line !~ /^[ \t]/)) bare = 1
    }
    close(file)
    return found || (bare && opened)
}
/^\|/ {
    n = split($0, cells, "|")
    if (!inTable) {
        fileColumn = 0; functionColumn = 0
        for (i = 2; i < n; i++) {
            if (trim(cells[i]) == "File") fileColumn = i
            if (trim(cells[i]) == "Function") functionColumn = i
        }
        inTable = 1; checked = fileColumn && functionColumn
        next
    }
    if (!checked || trim(cells[2]) ~ /^:?-+:?$/) next
    if (ticked(cells[fileColumn], files) != 1) {
        printf "%s:%d: names no file, or more than one, in its File column\n", FILENAME, FNR
        next
    }
    file = files[1]
    if ((getline probe < file) < 0) { printf "%s:%d: names %s, which is not there\n", FILENAME, FNR, file; next }
    close(file)
    count = ticked(cells[functionColumn], functions)
    if (count == 0) printf "%s:%d: names no function for %s\n", FILENAME, FNR, file
    for (i = 1; i <= count; i++)
        if (!defines(file, functions[i]))
            printf "%s:%d: %s does not define %s\n", FILENAME, FNR, file, functions[i]
    next
}
{ inTable = 0 }' "$page" >"$work/page"
  report "$work/page"
fi

# --- The globals and the functions of namespace GlobalVariables -----------------
globals=engine/globals/GlobalVariables.h
if [ -f "$globals" ]; then
  # Every file outside the tests that names a global, but the two that declare and define them all.
  grep -rlE '\bg_[A-Za-z]+' platform engine objects subgames frontend app tools --include='*.h' --include='*.cpp' |
    grep -v '^engine/globals/GlobalVariables\.\(h\|cpp\)$' | sort >"$work/global-users"
  awk -v users="$work/global-users" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t.;]+$/, "", s); return s }
function stemOf(path) { sub(/.*\//, "", path); sub(/\.[a-z]+$/, "", path); return path }
# Whether an entry of a line (a file name without extension, or a folder with its slash) covers path.
function covers(entry, path) {
    if (entry ~ /\/$/) return index(path, entry) == 1
    return stemOf(path) == entry
}
function listed(list, path,    i, n, entries) {
    n = split(list, entries, /, */)
    for (i = 1; i <= n; i++) if (trim(entries[i]) != "" && covers(trim(entries[i]), path)) return 1
    return 0
}
function checkEntries(global, list, role, line,    i, n, entries, entry, seen, path) {
    n = split(list, entries, /, */)
    for (i = 1; i <= n; i++) {
        entry = trim(entries[i])
        if (entry == "") continue
        seen = 0
        for (path in usesOf) if (index(usesOf[path], " " global " ") && covers(entry, path)) seen = 1
        if (!seen) printf "%s:%d: names %s among the %s of %s, which does not name it\n", FILENAME, line, entry, role, global
    }
}
BEGIN {
    while ((getline path < users) > 0) {
        while ((getline text < path) > 0) {
            while (match(text, /g_[A-Za-z]+/)) {
                name = substr(text, RSTART, RLENGTH); rest = substr(text, RSTART + RLENGTH)
                usesOf[path] = usesOf[path] " " name " "
                if (rest ~ /^[ \t]*(=[^=]|\+=|-=|\+\+|--)/ || rest ~ /^\.reset\(/) writes[path, name] = 1
                text = rest
            }
        }
        close(path)
    }
}
# The comment above a run of globals is the line of each of them.
/^\/\// { if (!inComment) { comment = ""; commentLine = FNR }; inComment = 1; comment = comment " " substr($0, 3); next }
/^extern / {
    inComment = 0
    name = $0; sub(/;.*/, "", name); sub(/.* /, "", name)
    gsub(/[ \t]+/, " ", comment)
    if (comment !~ /Written by / || comment !~ /; read by /) {
        printf "%s:%d: %s lacks its line: what it is. Written by FILES; read by FILES.\n", FILENAME, FNR, name
        next
    }
    writers = comment; sub(/.*Written by /, "", writers); sub(/; read by .*/, "", writers)
    readers = comment; sub(/.*; read by /, "", readers)
    gsub(/ *\([^)]*\)/, "", writers); gsub(/ *\([^)]*\)/, "", readers)
    checkEntries(name, writers, "writers", commentLine)
    checkEntries(name, readers, "readers", commentLine)
    for (path in usesOf) {
        if (!index(usesOf[path], " " name " ")) continue
        if ((path, name) in writes) {
            if (!listed(writers, path)) printf "%s:%d: %s is written in %s, which its line does not name among its writers\n", FILENAME, commentLine, name, path
        } else if (!listed(readers, path) && !listed(writers, path))
            printf "%s:%d: %s is read in %s, which its line does not name\n", FILENAME, commentLine, name, path
    }
    next
}
{ inComment = 0; comment = "" }' "$globals" | sort >"$work/globals"
  report "$work/globals"

  # The functions declared in the namespace, by header, and the list.
  grep -rl '^namespace GlobalVariables {' platform engine objects subgames frontend app tools --include='*.h' |
    sort >"$work/namespace-headers"
  xargs awk '
FNR == 1 { inside = 0 }
/^namespace GlobalVariables \{/ { inside = 1; next }
/^}  \/\/ namespace GlobalVariables/ { inside = 0; next }
inside && /^[A-Za-z\[]/ && !/^(using|inline|class|struct|enum|namespace|template|extern|static_assert)/ {
    text = $0; sub(/\(.*/, "", text)
    if (text == $0) next
    sub(/.*[ *&]/, "", text)
    if (text ~ /^[A-Za-z_][A-Za-z0-9_]*$/) print text, FILENAME
}' <"$work/namespace-headers" | sort >"$work/declared"
  awk -v declaredList="$work/declared" '
BEGIN { while ((getline line < declaredList) > 0) { split(line, parts, " "); declaredIn[parts[1]] = parts[2] } }
# "//   engine/model/GlobalTables.cpp  InstallFirstPatientScriptSet, ..." in
# the list that follows "Functions of namespace GlobalVariables".
/Functions of namespace GlobalVariables/ { inList = 1; entries = 0; next }
inList && /^\/\/   [a-z]+\/[^ ]+\.cpp/ {
    entries++
    file = $2; rest = $0; sub(/^\/\/ +[^ ]+ +/, "", rest)
    listLine[file] = FNR
    n = split(rest, names, /[ ,]+/)
    for (i = 1; i <= n; i++) if (names[i] != "") { definedIn[names[i]] = file; at[names[i]] = FNR }
    next
}
inList && /^\/\/     +[A-Za-z]/ {
    rest = $0; sub(/^\/\/ +/, "", rest)
    n = split(rest, names, /[ ,]+/)
    for (i = 1; i <= n; i++) if (names[i] != "") { definedIn[names[i]] = file; at[names[i]] = FNR }
    next
}
inList && entries && !/^\/\/   / { inList = 0 }
END {
    for (name in definedIn) {
        if (!(name in declaredIn))
            printf "%s:%d: lists %s, which no header declares in namespace GlobalVariables\n", FILENAME, at[name], name
        else if (!defines(definedIn[name], name))
            printf "%s:%d: lists %s in %s, which does not define it\n", FILENAME, at[name], name, definedIn[name]
    }
    for (name in declaredIn)
        if (!(name in definedIn))
            printf "%s: declares %s in namespace GlobalVariables; list it in %s with the file that defines it\n", declaredIn[name], name, FILENAME
}
function defines(file, name,    line, found) {
    found = 0
    while ((getline line < file) > 0)
        if (line !~ /^[ \t]/ && (match(line, "(^|[^A-Za-z0-9_])" name "\\(") || index(line, "GlobalVariables::" name "(")))
            found = 1
    close(file)
    return found
}' "$globals" | sort >"$work/functions"
  report "$work/functions"
fi

if [ "$failures" -gt 0 ]; then
  echo "check-maps: $failures place(s) where a map is untrue" >&2
  exit 1
fi
echo "check-maps: every map is true"
