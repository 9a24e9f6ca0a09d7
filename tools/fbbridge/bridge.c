/*
 * gds32.dll for Wine: a Winelib DLL whose InterBase entry points (the Windows
 * convention: x64, or __stdcall on i686) forward to the Linux Firebird client
 * libfbclient.so.2 of the same size (System V convention), so that a Windows
 * program under Wine reaches a real server.
 *
 * ibase.h is not used: winegcc defines _WIN32, which would give the Linux
 * functions the Windows convention. The types below are spelt out for both
 * sides instead; they agree except for the length in a transaction entry.
 *
 * If the Linux client cannot be loaded, the DLL refuses to attach, so the
 * program's LoadLibrary fails just as when no client is installed: a bridge
 * without a client has nothing to answer with.
 */
#include <dlfcn.h>
#include <stdarg.h> /* before the Wine headers: i686 ones use va_list */
#include <stdint.h>
#include <stdlib.h>

#include <windef.h>
#include <winbase.h>
#include <wine/debug.h>

typedef intptr_t isc_status; /* pointer-sized on both sides */
typedef int32_t isc_long;    /* long on Windows, int on 64-bit Linux: 32 bits on both */
#if defined(__LP64__)
typedef uint32_t isc_handle; /* unsigned int on both 64-bit sides */
_Static_assert(sizeof(long) == 8, "the Linux side is LP64");
#else
typedef void* isc_handle; /* a pointer on both 32-bit sides */
_Static_assert(sizeof(long) == 4, "the Linux side is ILP32");
#endif

#define ISC_ARG_GDS ((isc_status)1)
#define ISC_ARG_END ((isc_status)0)
#define ISC_VIRMEMEXH ((isc_status)335544430) /* "unable to allocate memory" */

static const char client_library[] = "libfbclient.so.2";

/* A transaction entry as the program lays it out: its length is a Windows long. */
struct windows_teb {
    isc_handle* database;
    int32_t tpb_length;
    const char* tpb;
};

/* The same entry as the Linux client's API declares it: there the length is a C
 * long, 8 bytes on 64-bit Linux (4 on 32-bit Linux, where both layouts agree). */
struct unix_teb {
    isc_handle* database;
    long tpb_length;
    const char* tpb;
};

/* The Linux client's functions, with the compiler's default (System V) convention. */
typedef isc_status unix_attach_database(isc_status*, short, const char*, isc_handle*, short, const char*);
typedef isc_status unix_database_info(isc_status*, isc_handle*, short, const char*, short, char*);
typedef isc_long unix_vax_integer(const char*, short);
typedef isc_status unix_start_multiple(isc_status*, isc_handle*, short, void*);
typedef isc_status unix_end_transaction(isc_status*, isc_handle*);
typedef isc_status unix_detach_database(isc_status*, isc_handle*);
typedef isc_long unix_sqlcode(const isc_status*);
typedef isc_long unix_interprete(char*, isc_status**);
typedef isc_long unix_fb_interpret(char*, unsigned int, const isc_status**);

/* Filled once at process attach, under the loader lock; read-only afterwards. */
static struct {
    void* library;
    unix_attach_database* attach_database;
    unix_database_info* database_info;
    unix_vax_integer* vax_integer;
    unix_start_multiple* start_multiple;
    unix_end_transaction* commit_transaction;
    unix_end_transaction* rollback_transaction;
    unix_detach_database* detach_database;
    unix_sqlcode* sqlcode;
    unix_interprete* interprete;
    unix_fb_interpret* fb_interpret;
} client;

/* Counts a missing symbol, so that one message names each that is absent. */
static void* client_symbol(const char* name, int* missing) {
    void* symbol = dlsym(client.library, name);
    if (!symbol) {
        WINE_MESSAGE("gds32: %s has no %s\n", client_library, name);
        ++*missing;
    }
    return symbol;
}

static void client_unload(void) {
    if (client.library) dlclose(client.library);
    client.library = NULL;
}

static BOOL client_load(void) {
    int missing = 0;

    /* RTLD_LOCAL: the client's symbols stay out of the global scope that Wine's own libraries see. */
    client.library = dlopen(client_library, RTLD_NOW | RTLD_LOCAL);
    if (!client.library) {
        WINE_MESSAGE("gds32: cannot load %s: %s\n", client_library, dlerror());
        return FALSE;
    }
    client.attach_database = (unix_attach_database*)client_symbol("isc_attach_database", &missing);
    client.database_info = (unix_database_info*)client_symbol("isc_database_info", &missing);
    client.vax_integer = (unix_vax_integer*)client_symbol("isc_vax_integer", &missing);
    client.start_multiple = (unix_start_multiple*)client_symbol("isc_start_multiple", &missing);
    client.commit_transaction = (unix_end_transaction*)client_symbol("isc_commit_transaction", &missing);
    client.rollback_transaction = (unix_end_transaction*)client_symbol("isc_rollback_transaction", &missing);
    client.detach_database = (unix_detach_database*)client_symbol("isc_detach_database", &missing);
    client.sqlcode = (unix_sqlcode*)client_symbol("isc_sqlcode", &missing);
    client.interprete = (unix_interprete*)client_symbol("isc_interprete", &missing);
    client.fb_interpret = (unix_fb_interpret*)client_symbol("fb_interpret", &missing);
    if (missing) {
        client_unload();
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: DisableThreadLibraryCalls(instance); return client_load();
        case DLL_PROCESS_DETACH:
            /* At process exit (reserved set) the client is left to the system, as any library is. */
            if (!reserved) client_unload();
            break;
    }
    return TRUE;
}

isc_status WINAPI bridge_attach_database(isc_status* status, short name_length, const char* name, isc_handle* database,
                                         short dpb_length, const char* dpb) {
    return client.attach_database(status, name_length, name, database, dpb_length, dpb);
}

isc_status WINAPI bridge_database_info(isc_status* status, isc_handle* database, short items_length, const char* items,
                                       short buffer_length, char* buffer) {
    return client.database_info(status, database, items_length, items, buffer_length, buffer);
}

isc_long WINAPI bridge_vax_integer(const char* bytes, short length) { return client.vax_integer(bytes, length); }

static isc_status out_of_memory(isc_status* status) {
    if (status) {
        status[0] = ISC_ARG_GDS;
        status[1] = ISC_VIRMEMEXH;
        status[2] = ISC_ARG_END;
    }
    return ISC_VIRMEMEXH;
}

/* The entries are copied with the length widened to a Linux long; the rest is shared memory. */
isc_status WINAPI bridge_start_multiple(isc_status* status, isc_handle* transaction, short count, void* entries) {
    const struct windows_teb* from = entries;
    struct unix_teb* to;
    isc_status result;
    short i;

    /* Nothing to repack: the client reports what is wrong with such a call itself. */
    if (count <= 0 || !entries) return client.start_multiple(status, transaction, count, entries);

    to = calloc((size_t)count, sizeof *to);
    if (!to) return out_of_memory(status);
    for (i = 0; i < count; ++i) {
        to[i].database = from[i].database;
        to[i].tpb_length = from[i].tpb_length;
        to[i].tpb = from[i].tpb;
    }
    result = client.start_multiple(status, transaction, count, to);
    free(to);
    return result;
}

isc_status WINAPI bridge_commit_transaction(isc_status* status, isc_handle* transaction) {
    return client.commit_transaction(status, transaction);
}

isc_status WINAPI bridge_rollback_transaction(isc_status* status, isc_handle* transaction) {
    return client.rollback_transaction(status, transaction);
}

isc_status WINAPI bridge_detach_database(isc_status* status, isc_handle* database) {
    return client.detach_database(status, database);
}

isc_long WINAPI bridge_sqlcode(const isc_status* status) { return client.sqlcode(status); }

isc_long WINAPI bridge_interprete(char* buffer, isc_status** status) { return client.interprete(buffer, status); }

isc_long WINAPI bridge_fb_interpret(char* buffer, unsigned int buffer_length, const isc_status** status) {
    return client.fb_interpret(buffer, buffer_length, status);
}
