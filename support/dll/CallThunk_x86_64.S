# qz_call_thunk(function, arguments, count) for x86_64 Windows.
# The arguments are copied to a fresh block below the frame: the first four
# slots are the shadow space and are also loaded into RCX, RDX, R8 and R9,
# the rest are the stack arguments above it. The block is a multiple of 16
# bytes, so the callee sees the stack aligned as the convention wants. RBP
# holds the caller's stack pointer across the call.
    .text
    .globl  qz_call_thunk
    .def    qz_call_thunk; .scl 2; .type 32; .endef
    .seh_proc qz_call_thunk
qz_call_thunk:
    pushq   %rbp
    .seh_pushreg %rbp
    movq    %rsp, %rbp
    .seh_setframe %rbp, 0
    .seh_endprologue
    movq    %rcx, %r10              # function
    movq    %rdx, %r11              # arguments
    movq    %r8, %rax               # count, at least the four shadow slots
    cmpq    $4, %rax
    jae     1f
    movq    $4, %rax
1:  leaq    15(,%rax,8), %rax
    andq    $-16, %rax
    subq    %rax, %rsp
    xorl    %eax, %eax
2:  cmpq    %r8, %rax
    jae     3f
    movq    (%r11,%rax,8), %rcx
    movq    %rcx, (%rsp,%rax,8)
    incq    %rax
    jmp     2b
3:  movq    (%rsp), %rcx
    movq    8(%rsp), %rdx
    movq    16(%rsp), %r8
    movq    24(%rsp), %r9
    call    *%r10
    movq    %rbp, %rsp
    popq    %rbp
    ret
    .seh_endproc
