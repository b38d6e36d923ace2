# qz_call_thunk(function, arguments, count) for i686, called as cdecl.
# The arguments are copied below the frame, the first at the lowest address,
# with the block aligned to 16 bytes. EBP keeps the caller's stack pointer,
# so stdcall and cdecl functions, and ones that remove more or fewer bytes
# than they were given, all return to an intact stack. The result is EDX:EAX.
    .text
    .globl  _qz_call_thunk
    .def    _qz_call_thunk; .scl 2; .type 32; .endef
_qz_call_thunk:
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %esi
    pushl   %edi
    movl    8(%ebp), %eax           # function
    movl    12(%ebp), %esi          # arguments
    movl    16(%ebp), %ecx          # count
    leal    0(,%ecx,4), %edx
    subl    %edx, %esp
    andl    $-16, %esp
    xorl    %edx, %edx
1:  cmpl    %ecx, %edx
    jae     2f
    movl    (%esi,%edx,4), %edi
    movl    %edi, (%esp,%edx,4)
    incl    %edx
    jmp     1b
2:  call    *%eax
    leal    -8(%ebp), %esp
    popl    %edi
    popl    %esi
    popl    %ebp
    ret
