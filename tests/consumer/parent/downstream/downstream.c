/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/* Calls the parent's library, and tambrix through its interface. */
#include <stdio.h>

#include <tambrix/str.h>

int parent_same_word(const char *a, const char *b);

int main(void)
{
    if (!parent_same_word("Hello", "hELLO") ||
        TAMBRIX_memcmp("\x80", "\x7f", 1) != 1) {
        fprintf(stderr, "FAIL: the parent's library or tambrix\n");
        return 1;
    }
    printf("downstream: all checks passed\n");
    return 0;
}
