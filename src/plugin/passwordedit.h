/* passwordedit: the plug-in's face for hosts.
 *
 * The host loads the library (passwordedit.so on Linux, passwordedit.dll on Windows) and calls
 * two functions by name:
 *
 *   GetPlugFlagNews(&news)  writes the identity: PlugFlag = 6, "GZ0027"; PlugVersion = 4, "1.01".
 *                           Exactly bytes 0..6 and 51..55 are written; the record must be at
 *                           least 56 bytes and its texts are read by their length bytes. A null
 *                           pointer is ignored.
 *   Execute(params)         shows the password change dialog modally for params.UserCode and
 *                           returns when it has closed. Outcomes are reported to the user inside
 *                           the plug-in; nothing is returned and no exception ever leaves it.
 *
 * A length-prefixed text is one length byte L followed by L bytes of text, no terminating zero.
 * Texts are in the ANSI code page (936). On Linux AppHandle is the host's X11 window id.
 *
 * Layouts. 32-bit builds (the classic host):      64-bit builds (handle and address widen):
 *   0   AppHandle      4                            0   AppHandle      8
 *   4   (not read)     4                            8   (not read)     8
 *   8   ConnStr        4  zero-terminated text      16  ConnStr        8
 *   12  UserCode      60  L <= 59                   24  UserCode      60
 *   72  SecondCode   132  L <= 131                  84  SecondCode   132
 *   204 bytes in all                                216 bytes in all
 * A length byte larger than its field allows is clamped to the field.
 */
#ifndef PASSWORDEDIT_H
#define PASSWORDEDIT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PASSWORDEDIT_CALL __stdcall
#else
#define PASSWORDEDIT_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TPlugFlagNews {
    unsigned char PlugFlag[51];
    unsigned char PlugVersion[5];
} TPlugFlagNews;

typedef struct TPlugExecuteParams {
    uintptr_t AppHandle;
    uintptr_t Reserved;
    const char* ConnStr;
    unsigned char UserCode[60];
    unsigned char SecondCode[132];
} TPlugExecuteParams;

void PASSWORDEDIT_CALL Execute(TPlugExecuteParams params);
void PASSWORDEDIT_CALL GetPlugFlagNews(TPlugFlagNews* news);

typedef void(PASSWORDEDIT_CALL* TExecuteProc)(TPlugExecuteParams params);
typedef void(PASSWORDEDIT_CALL* TGetPlugFlagNewsProc)(TPlugFlagNews* news);

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus)
#define PASSWORDEDIT_STATIC_ASSERT static_assert
#else
#define PASSWORDEDIT_STATIC_ASSERT _Static_assert
#endif

PASSWORDEDIT_STATIC_ASSERT(sizeof(TPlugFlagNews) == 56, "TPlugFlagNews is 56 bytes");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugFlagNews, PlugVersion) == 51, "PlugVersion at 51");
#if UINTPTR_MAX == 0xFFFFFFFFu
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, Reserved) == 4, "offset 4");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, ConnStr) == 8, "ConnStr at 8");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, UserCode) == 12, "UserCode at 12");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, SecondCode) == 72, "SecondCode at 72");
PASSWORDEDIT_STATIC_ASSERT(sizeof(TPlugExecuteParams) == 204, "TPlugExecuteParams is 204 bytes");
#else
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, Reserved) == 8, "offset 8");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, ConnStr) == 16, "ConnStr at 16");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, UserCode) == 24, "UserCode at 24");
PASSWORDEDIT_STATIC_ASSERT(offsetof(TPlugExecuteParams, SecondCode) == 84, "SecondCode at 84");
PASSWORDEDIT_STATIC_ASSERT(sizeof(TPlugExecuteParams) == 216, "TPlugExecuteParams is 216 bytes");
#endif

#endif
