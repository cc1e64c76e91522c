#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Checks that TAMBRIX_memcmp reads memory one byte at a time, from its
# machine code:
#   check_load_width.sh OBJDUMP PROCESSOR FILE
# A guard page cannot see a wide load that stays inside the page, such as an
# aligned word around the block's last byte; the disassembly can.  Every
# instruction of TAMBRIX_memcmp and of every function it reaches (a helper
# it calls or jumps to, a cold part split off by the compiler) is read.
# Each load must be a byte, except from the function's own stack slots,
# which unoptimised code spills pointers and counts to: an operand based on
# the stack pointer, or on the frame pointer where the function itself set
# it from the stack pointer, with a constant offset and no index.  Operands
# relative to the program counter address the code's own image (the GOT:
# the library has no data), never a block.
set -eu
objdump=$1 processor=$2 file=$3

# For each processor: the disassembler's options; how a function sets its
# frame pointer from the stack pointer; and, in awk, which instructions read
# memory wider than a byte ("wide"), and which operands are stack slots
# ("stack", with fp set where the frame pointer may count).
case $processor in
x86_64 | AMD64 | amd64 | i?86)
    options="-M intel"
    frame='^mov +[re]bp,[re]sp$'
    wide='/\[/ && $0 !~ /BYTE PTR/ && $1 !~ /^(lea|nop|data16|cs|endbr(32|64))/'
    stack='/\[[re]sp([+-]0x[0-9a-f]+)?\]/ || (fp && /\[[re]bp([+-]0x[0-9a-f]+)?\]/) ||
           /\[rip[+-]/'
    ;;
aarch64 | arm64)
    options=""
    frame='^mov +x29, sp$'
    wide='$1 ~ /^ld/ && $1 !~ /^ldu?rs?b$/'
    stack='/\[sp(, #-?[0-9]+)?\]/ || (fp && /\[x29(, #-?[0-9]+)?\]/)'
    ;;
arm*)
    options=""
    frame='^(mov|add)(\.w)? +(r7|fp|r11), sp(, #[0-9]+)?$'
    # ldm, ldrd, ldrh, vld1, vldr, pop, ..., but ldrb and ldrsb, with or
    # without a condition and a width suffix.
    wide='($1 ~ /^(ld|vld|pop|vpop)/) &&
          $1 !~ /^ldrs?b(eq|ne|cs|cc|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?(\.[wn])?$/'
    stack='/\[sp(, #-?[0-9]+)?\]/ || /\[sp\], #/ || /^(pop|vpop|ldm[a-z.]*) +sp!?,/ ||
           /^v?pop/ || (fp && /\[(r7|fp|r11)(, #-?[0-9]+)?\]/) || /\[pc, #/'
    ;;
riscv64)
    options=""
    frame='^addi? +s0,sp,-?[0-9]+$|^mv +s0,sp$'
    wide='$1 ~ /^(l[hwd]u?|lb|lbu|c\.l[wd](sp)?|c?\.?fl[hwdq](sp)?|lr\.[wd].*|amo.*|vl.*)$/ &&
          $1 !~ /^lbu?$/'
    stack='/[,\t ]-?[0-9]+\(sp\)$/ || (fp && /[,\t ]-?[0-9]+\(s0\)$/)'
    ;;
powerpc | ppc*)
    options=""
    # Unoptimised code keeps its frame in r31, and restores it through r11.
    frame='^mr +r31,r1$|^addi +r11,r31,[0-9]+$'
    # Every load is l-something but li, lis, la and lwsync; lbz and its
    # update and indexed forms read a byte.
    wide='$1 ~ /^l/ && $1 !~ /^(li|lis|la|lwsync)$/ && $1 !~ /^lbzu?x?$/'
    stack='/[, ]-?[0-9]+\(r1\)$/ || (fp && /[, ]-?[0-9]+\(r(31|11)\)$/)'
    ;;
s390x)
    options=""
    frame='^lgr +%r11,%r15$'
    # Any instruction with a storage operand, D(B) or D(X,B), reads it, but
    # address arithmetic and stores; a byte is read by llc, llgc, lb, lgb,
    # ic, icy, cli, cliy, tm and tmy.
    wide='/-?[0-9]+\(%r[0-9]+(,%r[0-9]+)?\)/ &&
          $1 !~ /^(la|lay|st[a-z]*|mv[gh]?hi|mviy?|pfd)$/ &&
          $1 !~ /^(llg?c|lg?b|icy?|cliy?|tmy?)$/'
    stack='/[, ]-?[0-9]+\(%r15\)(,|$)/ || (fp && /[, ]-?[0-9]+\(%r11\)(,|$)/)'
    ;;
*)
    echo "load width: not checked on $processor: no rules for its code"
    exit 77
    ;;
esac

# Each instruction of TAMBRIX_memcmp and of the functions it reaches, as
# "function<TAB>instruction": a function reaches those named in its
# operands ("<name>" or "<name+0x10>"), but PLT stubs and the string
# comparisons, the platform's and the wrappers (which hand the strings on
# and read no block; an assembler may jump over the padding before one).
# shellcheck disable=SC2086
code=$(LC_ALL=C "$objdump" -d --no-show-raw-insn $options "$file" | awk '
    /^[0-9a-f]+ <[^>]+>:$/ {
        fn = $2; sub(/^</, "", fn); sub(/>:$/, "", fn); known[fn] = 1; next
    }
    /^ *[0-9a-f]+:\t/ && fn != "" {
        line = $0; sub(/^ *[0-9a-f]+:\t/, "", line); gsub(/\t/, " ", line)
        lines[fn] = lines[fn] "\n" line
        rest = line
        while (match(rest, /<[^>]+>/)) {
            to = substr(rest, RSTART + 1, RLENGTH - 2)
            sub(/[+-]0x[0-9a-f]+$/, "", to)
            rest = substr(rest, RSTART + RLENGTH)
            if (to != fn) calls[fn] = calls[fn] " " to
        }
    }
    END {
        queue[1] = "TAMBRIX_memcmp"; seen["TAMBRIX_memcmp"] = 1; last = 1
        for (next_one = 1; next_one <= last; next_one++) {
            fn = queue[next_one]
            n = split(calls[fn], callee, " ")
            for (i = 1; i <= n; i++)
                if (known[callee[i]] && !seen[callee[i]] &&
                    callee[i] !~ /@/ && callee[i] !~ /^(TAMBRIX_)?strn?casecmp$/) {
                    seen[callee[i]] = 1; queue[++last] = callee[i]
                }
            n = split(lines[fn], insn, "\n")
            for (i = 2; i <= n; i++) print fn "\t" insn[i]
        }
    }')
if [ -z "$code" ]; then
    echo "FAIL: no code for TAMBRIX_memcmp in $file" >&2
    exit 1
fi
bad=$(printf '%s\n' "$code" | awk -F'\t' -v frame="$frame" '
    { fn[NR] = $1; insn[NR] = $2; if ($2 ~ frame) fp_set[$1] = 1 }
    END {
        FS = " "
        for (r = 1; r <= NR; r++) {
            $0 = insn[r]; fp = fp_set[fn[r]]
            if ('"($wide) && !($stack)"') print fn[r] ": " insn[r]
        }
    }')
if [ -n "$bad" ]; then
    echo "FAIL: TAMBRIX_memcmp in $file reads more than a byte at once:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
functions=$(printf '%s\n' "$code" | cut -f1 | uniq | tr '\n' ' ' | sed 's/ $//')
echo "ok: $(printf '%s\n' "$code" | wc -l) instructions of $functions," \
    "every load a byte"
