// What Windows itself says of a file's Authenticode signature (signature.sh):
//
//   verify-trust <file>          WinVerifyTrust, WINTRUST_ACTION_GENERIC_VERIFY_V2, as
//                                Explorer's "Signatures numériques" asks it, with no UI and
//                                no revocation check (the tests reach no network); one line,
//                                "trusted 0x00000000 <publisher>" or "not trusted 0x<code>
//                                <name of the code> <publisher, when a signer was read>";
//                                exit code 0 when trusted, 1 when not
//   verify-trust trust <ca.der>  adds a certificate to the user's trusted roots
//   verify-trust untrust <ca.der> removes it again
//
// The user's trusted roots are opened as the registry store they are kept in:
// Wine deletes nothing from the system store that collects it (the delete
// succeeds, the registry keeps the certificate). Windows asks the user before it
// adds to the user's trusted roots; Wine does not.
#include <windows.h>
// After windows.h:
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* codeName(LONG code) {
    struct Name {
        LONG code;
        const char* name;
    };
    static const Name names[] = {
        {static_cast<LONG>(TRUST_E_NOSIGNATURE), "TRUST_E_NOSIGNATURE"},
        {static_cast<LONG>(TRUST_E_BAD_DIGEST), "TRUST_E_BAD_DIGEST"},
        {static_cast<LONG>(TRUST_E_CERT_SIGNATURE), "TRUST_E_CERT_SIGNATURE"},
        {static_cast<LONG>(TRUST_E_SUBJECT_NOT_TRUSTED), "TRUST_E_SUBJECT_NOT_TRUSTED"},
        {static_cast<LONG>(TRUST_E_EXPLICIT_DISTRUST), "TRUST_E_EXPLICIT_DISTRUST"},
        {static_cast<LONG>(CERT_E_UNTRUSTEDROOT), "CERT_E_UNTRUSTEDROOT"},
        {static_cast<LONG>(CERT_E_CHAINING), "CERT_E_CHAINING"},
        {static_cast<LONG>(CERT_E_EXPIRED), "CERT_E_EXPIRED"},
        {static_cast<LONG>(CERT_E_WRONG_USAGE), "CERT_E_WRONG_USAGE"},
        {static_cast<LONG>(CERT_E_REVOKED), "CERT_E_REVOKED"},
    };
    for (const Name& name : names)
        if (name.code == code) return name.name;
    return "(other)";
}

std::wstring widen(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    return wide;
}

std::string utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? length - 1 : 0, '\0');
    if (length > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

// The simple display name (the CN) of the first signer's certificate, once the
// trust providers have read it; "" before that.
std::string publisher(HANDLE state) {
    CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(state);
    CRYPT_PROVIDER_SGNR* signer = data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain[0].pCert) return "";
    wchar_t name[256] = L"";
    CertGetNameStringW(signer->pasCertChain[0].pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 256);
    return utf8(name);
}

int verify(const char* file) {
    const std::wstring path = widen(file);
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = path.c_str();
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    const std::string signer = publisher(data.hWVTStateData);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    if (status == ERROR_SUCCESS) {
        std::printf("trusted 0x00000000 %s\n", signer.c_str());
        return 0;
    }
    std::printf("not trusted 0x%08lX %s%s%s\n", static_cast<unsigned long>(status), codeName(status),
                signer.empty() ? "" : " ", signer.c_str());
    return 1;
}

int changeRoots(bool add, const char* file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<BYTE> der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PCCERT_CONTEXT certificate =
        der.empty() ? nullptr
                    : CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
    if (!certificate) {
        std::fprintf(stderr, "verify-trust: %s holds no DER certificate\n", file);
        return 2;
    }
    HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    BOOL done = FALSE;
    if (roots && add) {
        done = CertAddCertificateContextToStore(roots, certificate, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    } else if (roots) {
        PCCERT_CONTEXT found =
            CertFindCertificateInStore(roots, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, certificate, nullptr);
        done = !found || CertDeleteCertificateFromStore(found);  // frees found
    }
    const DWORD error = GetLastError();
    if (roots) CertCloseStore(roots, 0);
    CertFreeCertificateContext(certificate);
    if (!done) {
        std::fprintf(stderr, "verify-trust: the user's trusted roots: error 0x%08lX\n", error);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return verify(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "trust") return changeRoots(true, argv[2]);
    if (argc == 3 && std::string(argv[1]) == "untrust") return changeRoots(false, argv[2]);
    std::fprintf(stderr, "usage: verify-trust <file> | trust <ca.der> | untrust <ca.der>\n");
    return 2;
}
