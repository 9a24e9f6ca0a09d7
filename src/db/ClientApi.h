#pragma once
// The part of the InterBase/Firebird client API that this program uses, declared
// here from the published API (types checked against the installed ibase.h).
#include <cstdint>
#include <type_traits>

#if defined(_WIN32)
#define ISC_CALL __stdcall
#else
#define ISC_CALL
#endif

namespace db::isc {

using ISC_STATUS = std::intptr_t;  // pointer-sized on every platform
using ISC_LONG = std::int32_t;     // 32 bits everywhere (int on LP64, long on Windows)
// Handles: unsigned int on 64-bit platforms, void* on 32-bit ones; both are
// filled in by the client and only passed back to it.
#if UINTPTR_MAX > 0xFFFFFFFFu
using FB_API_HANDLE = std::uint32_t;
#else
using FB_API_HANDLE = void*;
#endif
using isc_db_handle = FB_API_HANDLE;
using isc_tr_handle = FB_API_HANDLE;

inline constexpr int kStatusLength = 20;  // ISC_STATUS_LENGTH
using StatusVector = ISC_STATUS[kStatusLength];

// One entry of isc_start_multiple's transaction vector, as the client
// declares it (its TEB): the length is an int, 4 bytes on every platform,
// followed on 64-bit platforms by padding up to the pointer after it.
struct TransactionEntry {
    isc_db_handle* database;
    int tpbLength;
    const char* tpb;
};

// Codes of the database parameter block and of the information request.
inline constexpr unsigned char isc_dpb_version1 = 1;
inline constexpr unsigned char isc_dpb_user_name = 28;
inline constexpr unsigned char isc_dpb_password = 29;
inline constexpr char isc_info_end = 1;
inline constexpr char isc_info_db_SQL_dialect = 62;

// Status vector argument tags.
inline constexpr ISC_STATUS isc_arg_end = 0;
inline constexpr ISC_STATUS isc_arg_gds = 1;

extern "C" {
using isc_attach_database_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, short, const char*, isc_db_handle*, short,
                                                    const char*);
using isc_database_info_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, isc_db_handle*, short, const char*, short, char*);
using isc_vax_integer_t = ISC_LONG(ISC_CALL*)(const char*, short);
using isc_start_multiple_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, isc_tr_handle*, short, void*);
using isc_commit_transaction_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, isc_tr_handle*);
using isc_rollback_transaction_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, isc_tr_handle*);
using isc_detach_database_t = ISC_STATUS(ISC_CALL*)(ISC_STATUS*, isc_db_handle*);
using isc_sqlcode_t = ISC_LONG(ISC_CALL*)(const ISC_STATUS*);
using isc_interprete_t = ISC_LONG(ISC_CALL*)(char*, ISC_STATUS**);
using fb_interpret_t = ISC_LONG(ISC_CALL*)(char*, unsigned int, const ISC_STATUS**);
}

// On 32-bit x86 the client's entry points are __stdcall: called through a
// pointer of another convention, each call would leave the stack unbalanced.
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
template <typename Pointer>
struct IsStdcall : std::false_type {};
template <typename Result, typename... Args>
struct IsStdcall<Result(__stdcall*)(Args...)> : std::true_type {};

static_assert(IsStdcall<isc_attach_database_t>::value, "isc_attach_database_t must be __stdcall");
static_assert(IsStdcall<isc_database_info_t>::value, "isc_database_info_t must be __stdcall");
static_assert(IsStdcall<isc_vax_integer_t>::value, "isc_vax_integer_t must be __stdcall");
static_assert(IsStdcall<isc_start_multiple_t>::value, "isc_start_multiple_t must be __stdcall");
static_assert(IsStdcall<isc_commit_transaction_t>::value, "isc_commit_transaction_t must be __stdcall");
static_assert(IsStdcall<isc_rollback_transaction_t>::value, "isc_rollback_transaction_t must be __stdcall");
static_assert(IsStdcall<isc_detach_database_t>::value, "isc_detach_database_t must be __stdcall");
static_assert(IsStdcall<isc_sqlcode_t>::value, "isc_sqlcode_t must be __stdcall");
static_assert(IsStdcall<isc_interprete_t>::value, "isc_interprete_t must be __stdcall");
static_assert(IsStdcall<fb_interpret_t>::value, "fb_interpret_t must be __stdcall");
#endif

}  // namespace db::isc
