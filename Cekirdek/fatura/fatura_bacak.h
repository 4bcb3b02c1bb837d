#pragma once
// The legs of an accounting-record preview: one leg of one document, and one leg summed over
// several documents. The invoice vouchers and the free vouchers build them with roles and
// rates of their own; the accounting-record window shows either.
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

namespace cekirdek::fatura_fis {

// One voucher leg of one document.
struct Bacak {
    QString rol;
    QString kod;                   // empty when no account is known
    QString ad;
    double borc = 0;
    double alacak = 0;
    std::optional<double> oran;    // the VAT rate of the leg, when it has one
    QString kaynak;                // where the account came from, as the screens show it
    bool hepsi = false;            // the leg stands for every rate (the all-rates leg)
};

// One leg summed over several documents.
struct TopluBacak {
    QString rol;
    std::optional<double> oran;
    QString kod;                   // the group's one account; empty for several or a missing one
    QString ad;
    double borc = 0;
    double alacak = 0;
    QString kaynak;                // the one source shared by all items, else "çeşitli"
    int adet = 0;
    int eksik = 0;                 // items without an account
    QMap<QString, QPair<QString, int>> kodlar;  // code -> (name, items)
    bool hepsi = false;            // the all-rates summary leg
};

} // namespace cekirdek::fatura_fis
