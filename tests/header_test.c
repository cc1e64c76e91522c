/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * Included twice: the guard must hold.  A second reading of the header would
 * define TAMBRIX_VERSION_MAJOR again, differently from here: an error under
 * -pedantic-errors.
 */
#include <tambrix/str.h>
#undef TAMBRIX_VERSION_MAJOR
#define TAMBRIX_VERSION_MAJOR (-1)
#include <tambrix/str.h>

int header_test(void);

int header_test(void)
{
    size_t n = 1;
    return TAMBRIX_memcmp("a", "b", n) + TAMBRIX_strcasecmp("a", "A") +
           TAMBRIX_strncasecmp("a", "b", n);
}
