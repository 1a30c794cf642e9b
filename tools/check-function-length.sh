#!/usr/bin/env bash
# Fails, naming them, when a function's body is longer than MAX_LINES (80) lines, counted from
# the line of its opening brace to the line of its closing brace; a lambda counts towards the
# function it is written in. Looks at the C++ files of engine/, game/ and app/, or of the folders
# given as arguments. It reads the code as clang-format lays it out: a brace opened at file,
# namespace or class scope after text with a parenthesis (a signature, perhaps with an
# initialiser list) opens a function; comments, strings and preprocessor lines are skipped. A
# file whose braces it cannot follow (an #if with an opening brace in each branch) fails too.
# MAX_LINES=N lists what is over N instead. Needs only bash, find and awk.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
max=${MAX_LINES:-80}
dirs=("$@")
((${#dirs[@]})) || dirs=(engine game app)

mapfile -t files < <(find "${dirs[@]}" -name '*.cpp' -o -name '*.h' | sort)
((${#files[@]})) || { echo "check-function-length: no C++ files in ${dirs[*]}" >&2; exit 1; }

awk -v max="$max" -v sq="'" '
function trim(s) { sub(/^[[:space:]]+/, "", s); sub(/[[:space:]]+$/, "", s); return s }
# The name in a signature: the qualified identifier just before its first parenthesis.
function name_of(sig,    head) {
    head = sig; sub(/\(.*$/, "", head); head = trim(head)
    if (match(head, /[A-Za-z_~][A-Za-z0-9_:~<>]*(operator[^[:space:]]*)?$/))
        return substr(head, RSTART)
    return head
}
# What a brace opened at file, namespace or class scope opens, from the text before it. The
# brace of a function has a space before it; one right after a name is a braced initialiser, as
# in the initialiser list of a constructor, and the text goes on after it.
function kind_of(raw,    text) {
    text = trim(raw)
    if (text ~ /[=(,[]$/ || text == "") return "data"
    if (index(text, "(") && raw ~ /[A-Za-z0-9_>]$/) return "init"
    if (index(text, "(") || text ~ /\]$/) return "function"
    if (text ~ /(^|[^A-Za-z0-9_])(namespace|class|struct|union|enum|extern)([^A-Za-z0-9_]|$)/)
        return "scope"
    return "data"
}
# A file whose braces do not balance (an #if with a brace in each branch) cannot be read here.
function check_balanced() {
    if (depth != 0 || in_comment || in_raw) {
        printf "check-function-length: %s: cannot follow its braces\n", file > "/dev/stderr"
        found++
    }
}
FNR == 1 {
    if (NR > 1) check_balanced()
    file = FILENAME; depth = 0; pending = ""; in_comment = 0; in_raw = 0; continued = 0
}
{
    line = $0
    # Preprocessor lines and their continuations hold no function bodies.
    if (!in_comment && !in_raw && (continued || line ~ /^[[:space:]]*#/)) {
        continued = (line ~ /\\$/); next
    }
    n = length(line); i = 1
    while (i <= n) {
        c = substr(line, i, 1)
        if (in_comment) {
            if (substr(line, i, 2) == "*/") { in_comment = 0; i += 2 } else i++
            continue
        }
        if (in_raw) {
            if (substr(line, i, length(raw_end)) == raw_end) { in_raw = 0; i += length(raw_end) }
            else i++
            continue
        }
        two = substr(line, i, 2)
        if (two == "//") break
        if (two == "/*") { in_comment = 1; i += 2; continue }
        if (two == "R\"" && substr(line, i - 1, 1) !~ /[A-Za-z0-9_]/) {
            rest = substr(line, i + 2); p = index(rest, "(")
            raw_end = ")" substr(rest, 1, p - 1) "\""; in_raw = 1; i += 2 + p
            continue
        }
        if (c == "\"" || (c == sq && substr(line, i - 1, 1) !~ /[0-9A-Fa-f]/)) {
            # A string or character literal; a quote after a digit is a digit separator.
            j = i + 1
            while (j <= n && substr(line, j, 1) != c) j += (substr(line, j, 1) == "\\") ? 2 : 1
            i = j + 1
            if (depth == 0 || stack[depth] == "scope") pending = pending "\"\""
            continue
        }
        if (c == "{") {
            kind = "inner"
            if (depth == 0 || stack[depth] == "scope") {
                kind = kind_of(pending)
                if (kind == "function") { start[depth + 1] = FNR; fname[depth + 1] = name_of(pending) }
                if (kind != "init") pending = ""
            }
            stack[++depth] = kind
        } else if (c == "}") {
            if (depth > 0) {
                if (stack[depth] == "function" && FNR - start[depth] + 1 > max) {
                    printf "%s:%d: %s is %d lines (at most %d)\n", FILENAME, start[depth],
                           fname[depth], FNR - start[depth] + 1, max > "/dev/stderr"
                    found++
                }
                closed = stack[depth--]
            }
            if (depth == 0 || stack[depth] == "scope") pending = closed == "init" ? pending "{}" : ""
        } else if (depth == 0 || stack[depth] == "scope") {
            if (c == ";") pending = ""
            else pending = pending c
        }
        i++
    }
    if (depth == 0 || stack[depth] == "scope") pending = pending " "
}
END {
    check_balanced()
    if (found) {
        printf "check-function-length: %d place(s) to fix\n", found > "/dev/stderr"
        exit 1
    }
    printf "check-function-length: %d files, no function over %d lines\n", ARGC - 1, max
}
' "${files[@]}"
