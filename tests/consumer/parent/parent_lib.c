/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/* The parent project's library, which its package's users link. */
#include <tambrix/str.h>

int parent_same_word(const char *a, const char *b);

int parent_same_word(const char *a, const char *b)
{
    return TAMBRIX_strcasecmp(a, b) == 0;
}
