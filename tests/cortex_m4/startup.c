/* SPDX-License-Identifier: BSL-1.0 */
/* Copyright 2026 The nlogic developers */
/* Start-up for a test program on the mps2-an386 board under QEMU: the
   vector table, a reset handler that turns the FPU on and hands over to
   newlib's own start-up (_start: .bss cleared, constructors run, main), and
   the system calls newlib needs, with the exit status reported through
   semihosting. */
#include <stdint.h>

#include "semihosting.h"

extern char __stack_top[];
extern void _start(void) __attribute__((noreturn));
void nlogic_reset(void) __attribute__((noreturn));
void _exit(int status) __attribute__((noreturn));

enum {
    sys_write0 = 0x04,
    sys_exit = 0x18,
    adp_stopped_application_exit = 0x20026, /* QEMU exits with status 0 */
    adp_stopped_run_time_error = 0x20023,   /* QEMU exits with status 1 */
};

static int semihosting_call(int operation, const void* argument) {
    register int r0 __asm__("r0") = operation;
    register const void* r1 __asm__("r1") = argument;
    __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

void semihosting_write(const char* text) { (void)semihosting_call(sys_write0, text); }

/* Every end of the program, a return from main, exit() and abort() alike. */
void _exit(int status) {
    /* The 32-bit SYS_EXIT carries a reason, not a status: success or failure. */
    (void)semihosting_call(sys_exit,
                           (const void*)(uintptr_t)(status == 0 ? adp_stopped_application_exit
                                                                : adp_stopped_run_time_error));
    for (;;) {
    }
}

static void fault(void) {
    semihosting_write("fault: the processor took an exception\n");
    _exit(1);
}

/* The initial stack pointer, then the handlers from Reset on. */
struct vector_table {
    const void* initial_stack;
    void (*reset)(void);
    void (*exceptions[14])(void);
};

__attribute__((section(".vectors"), used)) const struct vector_table vectors = {
    __stack_top,
    nlogic_reset,
    {fault, fault, fault, fault, fault, fault, fault, fault, fault, fault, fault, fault, fault, fault},
};

void nlogic_reset(void) {
    /* The FPU is off at reset: give CP10 and CP11 full access before the
       first floating-point instruction. */
    volatile uint32_t* const cpacr = (volatile uint32_t*)0xE000ED88u;
    *cpacr |= 0xFu << 20;
    __asm__ volatile("dsb\n\tisb" ::: "memory");
    _start();
}

