/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/* Included twice: the guard must hold. */
#include <tambrix/str.h>

int header_test(void);

int header_test(void)
{
    size_t n = 1;
    return TAMBRIX_memcmp("a", "b", n) + TAMBRIX_strcasecmp("a", "A") +
           TAMBRIX_strncasecmp("a", "b", n);
}
