#!/bin/sh
# Prints the table of every benchmark's figures from the rows file that the benchmarks append
# to (one tab-separated row each: figure, product, floor, ratio, goal, verdict).
# Usage: bench/ratio_table.sh ROWS_FILE
rows="$1"
if [ ! -s "$rows" ]; then
    echo "no benchmark rows in $rows" >&2
    exit 1
fi
{
    printf 'figure\tproduct\tfloor\tratio\tgoal\tverdict\n'
    cat "$rows"
} | awk -F '\t' '
    { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    NF > fields { fields = NF }
    END {
        for (r = 1; r <= NR; ++r) {
            line = ""
            for (i = 1; i <= fields; ++i) line = line sprintf("%-*s  ", width[i], cell[r, i])
            sub(/ +$/, "", line)
            print line
        }
    }'
