/* SPDX-License-Identifier: BSL-1.0 */
/* Copyright 2026 The nlogic developers */
/* Output and exit status through Arm semihosting, which QEMU passes to the
   host: the only channel a test program on the bare board has. */
#ifndef NLOGIC_TESTS_CORTEX_M4_SEMIHOSTING_H
#define NLOGIC_TESTS_CORTEX_M4_SEMIHOSTING_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes a NUL-terminated text to the host's standard output. */
void semihosting_write(const char* text);

#ifdef __cplusplus
}
#endif

#endif
