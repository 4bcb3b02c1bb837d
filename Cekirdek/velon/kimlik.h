#pragma once
// The login credentials of the accounting programs in the credential vault (service
// "Kalemto"): which fields a program's login asks for, validating and writing them, their
// state for screens (never the password), deleting them, and the six-digit two-factor code
// made from a stored secret. The vault is only read, written and deleted through
// `kasa::kasa()`, so tests run the logic against the in-memory vault.
//
// Entry names: the program code, an underscore and the field code (`velon_uye_no`,
// `velon_kullanici_adi`, `velon_parola`, `velon_2fa_anahtari`). The robot and the settings
// dialog use the very same entries.
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kasa.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cekirdek::kimlik {

inline const QString SERVIS = kasa::SERVIS;

// One field that a program's login asks for.
struct Alan {
    QString kod;
    QString etiket;
    bool gizli = false;    // a secret: typed without echo, never shown
    bool zorunlu = false;  // required for a login
    QString ipucu;         // tooltip text
};

// Program code to its ordered fields; only "velon" has fields.
const std::map<QString, std::vector<Alan>>& ALANLAR();
// Field code of the two-factor secret.
inline const QString IKIFA = QStringLiteral("2fa_anahtari");
// Program codes that have a browser robot.
inline const QStringList ROBOTU_OLAN{QStringLiteral("velon")};

// What is stored for a program, for screens. Never carries the password.
struct Durum {
    bool kayitli = false;  // the program has fields and no required field is empty in the vault
    QStringList eksik;     // labels of the required fields empty in the vault, in table order
    QString kullanici;     // stored user name
    QString uye_no;        // stored member number
    bool ikifa = false;    // a two-factor secret is stored
};

// The wrapper's one failure; its text is a finished sentence shown unchanged.
class KimlikHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

// Field code to typed value (a missing code counts as empty).
using Degerler = QMap<QString, QString>;

// The program's fields (none for a code without an entry). Codes are compared trimmed and
// in lower case.
std::vector<Alan> alanlar(const QString& program);
bool robotu_var(const QString& program);

// The vault in use; raises `KimlikHatasi` with the missing-component sentence when there is
// no vault. Shared with the client-password store.
std::shared_ptr<kasa::Kasa> _kasa_bileseni();
// The sentence for a missing vault component.
QString kasa_eksik_cumlesi();
// Account name of one field: "<program>_<field>".
QString hesap_adi(const QString& program, const QString& alan_kodu);

// One stored value, trimmed; empty for a missing entry or any vault failure. Never raises.
QString _oku_ham(const QString& program, const QString& alan_kodu);
// Every field of the program, the password included (for the robot's login; screens read
// only the plain fields and learn the rest through `durum`).
Degerler oku(const QString& program);
bool kayitli_mi(const QString& program);
Durum durum(const QString& program);

// Whether the TOTP generator is available (it is built in).
bool totp_bileseni_var();
// The current six-digit code of a Base32 secret (RFC 6238: HMAC-SHA-1, 30 s, six digits);
// blanks and case do not matter, missing padding is allowed. Empty when the secret is
// unusable. `unix_saniye` fixes the moment (the current time when absent).
QString ikifa_kodu_uret(const QString& anahtar, std::optional<qint64> unix_saniye = std::nullopt);
// The code of the stored secret; empty without one.
QString ikifa_kodu(const QString& program);

// Validation sentences of typed values (empty: may be saved). Reads the vault, never writes.
QStringList dogrula(const QString& program, const Degerler& degerler);
// Validates, then writes every non-empty field (a blank field keeps its stored value).
// Raises `KimlikHatasi` (validation sentences joined by one blank, the missing component, or
// the field whose write failed); nothing is written when the validation refuses.
void kaydet(const QString& program, const Degerler& degerler);
// Deletes one field, or every field of the program without a code. Never raises.
void sil(const QString& program, const QString& alan_kodu = {});
// Codes of the program table, in table order, whose credentials are complete.
QStringList kimlikli_programlar();

} // namespace cekirdek::kimlik
