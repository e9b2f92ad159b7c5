// Linked into every program of a clang thread-checker build only (cmake/CorvaluneCompiler.cmake).
//
// QProcess starts its children with clone(CLONE_VM | CLONE_VFORK): until its exec the child runs
// in the parent's memory, so the thread checker's runtime, which the child calls into, changes the
// parent's own state under it and stops on one of its internal checks. Without CLONE_VM the child
// runs in a copy of the parent's memory, as after fork; CLONE_VFORK stays, so the parent still waits
// for the child's exec and QProcess sees the start as it expects.
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" {

// The checker's own clone, which prepares its runtime for a child as it does for fork.
int __interceptor_clone(int (*aFunction)(void*), void* aStack, int aFlags, void* aArgument, int* aParentTid,
                        void* aTls, pid_t* aChildTid);

// Replaces the checker's clone, which its runtime defines weak for this purpose.
int clone(int (*aFunction)(void*), void* aStack, int aFlags, void* aArgument, ...) {
    // The optional arguments are read whatever the flags say, as the checker's clone reads them.
    va_list optional;
    va_start(optional, aArgument);
    auto* parentTid = va_arg(optional, int*);
    auto* tls = va_arg(optional, void*);
    auto* childTid = va_arg(optional, pid_t*);
    va_end(optional);
    constexpr int VForkStyle = CLONE_VM | CLONE_VFORK;
    if ((aFlags & VForkStyle) == VForkStyle)
        aFlags &= ~CLONE_VM;
    return __interceptor_clone(aFunction, aStack, aFlags, aArgument, parentTid, tls, childTid);
}
}
