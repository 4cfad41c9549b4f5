# Shows the output of one test process as a developer reads it: each failed test's name, then what it printed. Of a
# test that passed only its figures are shown, or, with -v passes=all, what it printed too. What the process printed
# outside its tests, such as the leak checker's report as it ends, is shown as it stands, and so is what a test printed
# when its process ended before the test did, and how many of its tests it never began then. -v share names the process
# in those lines, and -v ended tells how it ended.

function flush_passed() {
    if (passes == "all") printf "%s", printed
    else printf "%s", figures
}

/^\[==========\] Running [0-9]+ tests? from / { planned = $3 }
/^\[ RUN      \] / {
    ++began
    name = substr($0, 14)
    shown = $0 "\n"
    printed = figures = ""
    inside = 1
    next
}
inside && /^\[       OK \] / { flush_passed(); inside = 0; next }
inside && /^\[  SKIPPED \] / { inside = 0; next }
inside && /^\[  FAILED  \] / { printf "%s%s\n", shown, $0; inside = 0; next }
inside && /^\[ FIGURES  \] / { figures = figures $0 "\n" }
inside { shown = shown $0 "\n"; printed = printed $0 "\n"; next }
# GoogleTest's own frame around the tests, and its list of the failed ones, which the run prints once for all.
/^\[(==========|----------|  PASSED  |  FAILED  |  SKIPPED )\] / || /^Note: (Google Test filter|This is test shard)/ { next }
/^ *[0-9]+ FAILED TESTS?$/ || /^$/ { next }
{ print }
END {
    if (inside) {
        printf "%s", shown
        if (shown !~ /\[ TIMEOUT  \] /) {
            printf "[ STOPPED  ] %s: %s ended before it did: %s\n", name, share, ended
            told = 1
        }
    }
    if (began < planned) {
        printf "[  FAILED  ] %s: %d of its %d tests never ran", share, planned - began, planned
        if (!told) printf ": %s", ended
        printf "\n"
    }
}
