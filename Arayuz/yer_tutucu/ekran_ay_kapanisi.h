#pragma once
// Stand-in of the month-end page: it keeps what the main window hands it (refreshes, the
// inbox scan's files and error text) so that the window can be tested.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/banka/gelen_kutusu.h"

#include <QList>
#include <QVariantList>

namespace arayuz {

class EkranAyKapanisi : public QWidget {
    Q_OBJECT
public:
    explicit EkranAyKapanisi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_ay"));
        yer_tutucu::henuz_sayfa_kur(this, QStringLiteral("Ay Kapanışı"), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;
    int yenileme = 0;  // times the report was rebuilt
    // The last inbox scan shown: its files, its error text, and how many scans were shown.
    QList<cekirdek::gelen_kutusu::GelenDosya> gelenler;
    QString gelen_hatasi;
    int gelen_gosterim = 0;

    void yenile() { ++yenileme; }
    void gelen_goster(const QList<cekirdek::gelen_kutusu::GelenDosya>& liste, const QString& hata) {
        gelenler = liste;
        gelen_hatasi = hata;
        ++gelen_gosterim;
    }

Q_SIGNALS:
    void geri_istendi();
    void hesap_acildi(const QString& firma, const QString& kod);
    void firma_acildi(const QString& firma, const QString& hedef);
    void calistir_istendi(const QVariantList& hedefler);
    void gelen_isle_istendi(const QVariantList& gelenler);
    void gelen_tara_istendi();
    void bilgi(const QString& metin);
};

} // namespace arayuz
