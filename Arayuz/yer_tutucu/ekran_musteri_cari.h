#pragma once
// Stand-in of the client accounts page; its three call hooks reach the main window with the
// client card's requests (cari_istekleri.h).
#include "Arayuz/cari/cari_istekleri.h"
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>

namespace arayuz {

class EkranMusteriCari : public QWidget {
    Q_OBJECT
public:
    explicit EkranMusteriCari(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_cari"));
        yer_tutucu::henuz_sayfa_kur(this, cekirdek::modul_adlari::MUSTERI_CARI.toString(), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;

    void yenile() {}

    // Set by the main window at construction; handed on to every client card.
    std::function<IsCevabi(const MizanIstegi&)> velon_mizan;
    std::function<void()> velon_durdur;
    std::function<IsCevabi(const SifreIstegi&)> velon_sifre;

Q_SIGNALS:
    void geri_istendi();
    void bilgi(const QString& metin);
};

} // namespace arayuz
