#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that TAMBRIX_memcmp reads memory one byte at a time, from its
# machine code:
#   check_load_width.sh OBJDUMP PROCESSOR FILE
# A guard page cannot see a wide load that stays inside the page, such as an
# aligned word around the block's last byte; the disassembly can.  Every
# memory operand must be a byte, except the function's own stack slots,
# which unoptimised code spills pointers and counts to.
set -eu
objdump=$1 processor=$2 file=$3

case $processor in
x86_64 | AMD64 | amd64)
    syntax="-M intel"
    # Any operand in brackets that is not a byte, other than an address
    # computed without a load (lea), padding (nop) or the stack.
    wide='/\[/ && $0 !~ /BYTE PTR/ && $1 !~ /^(lea|nop|data16|cs)/ &&
          $0 !~ /\[(rsp|rbp|esp|ebp)[]+-]/'
    ;;
aarch64 | arm64)
    syntax=""
    # Loads other than ldrb, ldurb, or from the stack or frame.
    wide='$1 ~ /^ld/ && $1 !~ /^ldu?rb$/ && $0 !~ /\[(sp|x29)[],]/'
    ;;
*)
    echo "load width: not checked on $processor: only the x86-64 and" \
        "aarch64 disassembly is read"
    exit 77
    ;;
esac

# Instruction lines only: "address:<tab>mnemonic operands".
# shellcheck disable=SC2086
code=$(LC_ALL=C "$objdump" -d --no-show-raw-insn $syntax \
    --disassemble=TAMBRIX_memcmp "$file" |
    awk '/^ *[0-9a-f]+:\t/ { sub(/^ *[0-9a-f]+:\t/, ""); print }')
if [ -z "$code" ]; then
    echo "FAIL: no code for TAMBRIX_memcmp in $file" >&2
    exit 1
fi
bad=$(printf '%s\n' "$code" | awk "$wide")
if [ -n "$bad" ]; then
    echo "FAIL: TAMBRIX_memcmp in $file reads more than a byte at once:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
echo "ok: $(printf '%s\n' "$code" | wc -l) instructions of TAMBRIX_memcmp," \
    "every load a byte"
