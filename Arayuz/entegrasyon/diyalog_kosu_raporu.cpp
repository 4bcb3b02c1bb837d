#include "Arayuz/entegrasyon/diyalog_kosu_raporu.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/entegrasyon/entegrasyon_kitap.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::entegrasyon {

using altyapi::Json;

namespace {

QString alan(const Json& j, const char* ad) { return json_metni(j, ad); }

QList<Json> liste(const Json& kosu, const char* ad) {
    QList<Json> l;
    if (!kosu.is_object() || !kosu.contains("rapor") || !kosu["rapor"].is_object()) return l;
    const Json& r = kosu["rapor"];
    if (!r.contains(ad) || !r[ad].is_array()) return l;
    for (const Json& x : r[ad])
        if (x.is_object()) l << x;
    return l;
}

} // namespace

const QStringList& BASLIK() {
    static const QStringList b{QStringLiteral("FİRMA"), QStringLiteral("KAYNAK"), QStringLiteral("DURUM"), QStringLiteral("SEBEP"),
                               QStringLiteral("NE YAPILMALI")};
    return b;
}

QString kosu_basligi(const Json& kosu) {
    const bool getir = kosu.is_object() && kosu.contains("getir") && kosu["getir"].is_boolean() && kosu["getir"].get<bool>();
    return QStringLiteral("Sorgu Raporu · %1 – %2%3")
        .arg(alan(kosu, "bas"), alan(kosu, "bit"), getir ? QStringLiteral(" · Getir ve Listele") : QStringLiteral(" · Yalnız Listele"));
}

QString kosu_ozet_metni(const Json& kosu) {
    const QString o = alan(kosu, "ozet");
    QString s = QStringLiteral("Sonuç: %1.").arg(o.isEmpty() ? QStringLiteral("—") : o);
    const qsizetype hata = liste(kosu, "sorgulanamayan").size(), yarim = liste(kosu, "ulasilmayan").size();
    if (!hata && !yarim) return s + QStringLiteral(" Bütün kaynaklar sorgulandı, hata yok.");
    if (hata) s += QStringLiteral(" %1 kaynak SORGULANAMADI (hata alındı, sonrakine geçildi).").arg(hata);
    if (yarim)
        s += QStringLiteral(" %1 kaynağın SIRASI GELMEDİ — sorgu yarıda durdu (Velon oturumu açılamadı ya da durduruldu).").arg(yarim);
    return s;
}

QList<Json> kosu_rapor_kayitlari(const Json& kosu) { return liste(kosu, "sorgulanamayan") + liste(kosu, "ulasilmayan"); }

QList<QStringList> kosu_satirlari(const Json& kosu) {
    QList<QStringList> l;
    for (const Json& r : liste(kosu, "sorgulanamayan"))
        l << QStringList{alan(r, "firma"), alan(r, "kaynak"), QStringLiteral("Sorgulanamadı"), alan(r, "mesaj"), alan(r, "oneri")};
    for (const Json& r : liste(kosu, "ulasilmayan"))
        l << QStringList{alan(r, "firma"), alan(r, "kaynak"), QStringLiteral("Sorgulanmadı"), QStringLiteral("Sorgu yarıda kaldı, sırası gelmedi."),
                         QStringLiteral("Yeniden sorgulayın.")};
    return l;
}

KosuRaporuDiyalogu::KosuRaporuDiyalogu(const Json& kosu, QWidget* ust) : QDialog(ust), kosu_(kosu) {
    setWindowTitle(QStringLiteral("Sorgu Raporu"));
    resize(1100, 620);
    auto* dikey = new QVBoxLayout(this);
    baslik = new QLabel(kosu_basligi(kosu));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setFont(bicim::kalin(12));
    dikey->addWidget(baslik);
    ozet = new QLabel(ozet_metni());
    ozet->setTextFormat(Qt::PlainText);
    ozet->setWordWrap(true);
    dikey->addWidget(ozet);
    const QList<QStringList> satir = satirlar();
    tablo = new QTableWidget(int(satir.size()), int(BASLIK().size()));
    tablo->setHorizontalHeaderLabels(BASLIK());
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->horizontalHeader()->setStretchLastSection(true);
    const int genislik[] = {220, 160, 120, 300};
    for (int c = 0; c < 4; ++c) tablo->setColumnWidth(c, genislik[c]);
    for (int r = 0; r < satir.size(); ++r)
        for (int c = 0; c < satir[r].size(); ++c) {
            auto* o = new QTableWidgetItem(satir[r][c]);
            o->setToolTip(satir[r][c]);
            if (c == 2) o->setForeground(QColor(bicim::RENK_UYARI));
            tablo->setItem(r, c, o);
        }
    bicim::kaydirmali_daralt({tablo});
    dikey->addWidget(tablo, 1);
    not_etiketi = new QLabel;
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->setWordWrap(true);
    dikey->addWidget(not_etiketi);
    auto* alt = new QHBoxLayout;
    dugme_excel = new QPushButton(QStringLiteral("Excel'e Aktar"));
    alt->addWidget(dugme_excel);
    alt->addStretch(1);
    dugme_yeniden = new QPushButton(QStringLiteral("Yalnız Bunları Yeniden Sorgula (%1)").arg(satir.size()));
    dugme_yeniden->setObjectName(QStringLiteral("birincil"));
    dugme_yeniden->setToolTip(QStringLiteral("Pencere kapanır; yalnız listedeki firma × kaynaklar aynı tarih aralığıyla yeniden sorgulanır."));
    dugme_yeniden->setVisible(!satir.isEmpty());
    alt->addWidget(dugme_yeniden);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"));
    alt->addWidget(dugme_kapat);
    dikey->addLayout(alt);
    for (QPushButton* d : {dugme_excel, dugme_yeniden, dugme_kapat}) d->setAutoDefault(false);

    connect(dugme_excel, &QPushButton::clicked, this, [this] {
        const QString yol = excel_aktar();
        if (!yol.isEmpty()) indirme_bildir({yol}, dugme_excel);
    });
    connect(dugme_yeniden, &QPushButton::clicked, this, [this] {
        yeniden_istegi = cekirdek::entegrasyon::yeniden_suzgec(kosu_rapor_kayitlari(kosu_));
        accept();
    });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

QString KosuRaporuDiyalogu::ozet_metni() const { return kosu_ozet_metni(kosu_); }
QList<QStringList> KosuRaporuDiyalogu::satirlar() const { return kosu_satirlari(kosu_); }

QString KosuRaporuDiyalogu::excel_aktar(const QString& yol_) {
    QString yol = yol_;
    try {
        if (yol.isEmpty()) yol = hedef_yolu(QStringLiteral("entegrasyon_sorgu_raporu.xlsx"));
        cekirdek::entegrasyon::tablo_kitabi(yol, QStringLiteral("Sorgu Raporu"), ozet_metni(), BASLIK(), satirlar());
    } catch (...) {
        not_etiketi->setText(QStringLiteral("Excel yazılamadı: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol)));
        return {};
    }
    not_etiketi->setText(QStringLiteral("Rapor Excel'e yazıldı: %1").arg(QFileInfo(yol).fileName()));
    return yol;
}

} // namespace arayuz::entegrasyon
