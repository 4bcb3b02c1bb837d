#include "Arayuz/cari/parca_belge_menu.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QCursor>
#include <QTableWidget>

#include <memory>

namespace arayuz::parca_belge_menu {

namespace mc = cekirdek::musteri_cari;

namespace {

// Runs a file action: a failure is one note line naming the file; a change refreshes first and
// then writes its note. The same path back means nothing changed.
QString uygula(const QString& yol, const std::function<QString()>& is, const std::function<QString(const QString&)>& not_metni,
               const Yenile& yenile, const Bildir& bildir) {
    QString yeni;
    try {
        yeni = is();
    } catch (...) {
        if (bildir) bildir(QStringLiteral("⚠ ") + cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return {};
    }
    if (yeni.isEmpty() || QFileInfo(yeni).absoluteFilePath() == QFileInfo(yol).absoluteFilePath()) return {};
    if (yenile) yenile();
    if (bildir) bildir(not_metni(yeni));
    return yeni;
}

QString ad(const QString& yol) { return QFileInfo(yol).fileName(); }

} // namespace

std::function<QString(QWidget*, const QString&)>& dosya_secici() {
    static std::function<QString(QWidget*, const QString&)> s;
    return s;
}

QString yeniden_adlandir(QWidget* sahip, const QString& yol, const QStringList& turler, const Yenile& yenile,
                         const Bildir& bildir) {
    const auto [tur, govde_ad] = mc::_tur_ayir(ad(yol), turler);
    const QString govde = QFileInfo(govde_ad).completeBaseName().isEmpty() ? govde_ad : QFileInfo(govde_ad).completeBaseName();
    QInputDialog kutu(sahip);
    kutu.setWindowTitle(QStringLiteral("Yeniden Adlandır"));
    kutu.setLabelText(QStringLiteral("Yeni dosya adı%1:").arg(tur.isEmpty() ? QString() : QStringLiteral(" (tür '%1' korunur)").arg(tur)));
    kutu.setTextValue(govde);
    if (modal::ac(kutu) != QDialog::Accepted) return {};
    const QString yeni_govde = kutu.textValue().trimmed();
    if (yeni_govde.isEmpty() || yeni_govde == govde) return {};
    return uygula(
        yol, [&] { return mc::belge_yeniden_adlandir(yol, yeni_govde, turler); },
        [](const QString& y) { return QStringLiteral("✔ Yeniden adlandırıldı: %1").arg(ad(y)); }, yenile, bildir);
}

QString tur_degistir(const QString& yol, const QString& yeni_tur, const QStringList& turler, bool onek_diger,
                     const Yenile& yenile, const Bildir& bildir) {
    return uygula(
        yol, [&] { return mc::belge_tur_degistir(yol, yeni_tur, turler, onek_diger); },
        [&](const QString& y) { return QStringLiteral("✔ Türü '%1' oldu: %2").arg(yeni_tur, ad(y)); }, yenile, bildir);
}

QString tasi(const QString& yol, const QString& hedef_dizin, const Yenile& yenile, const Bildir& bildir) {
    return uygula(
        yol, [&] { return mc::belge_tasi(yol, hedef_dizin); },
        [&](const QString& y) { return QStringLiteral("✔ %1 yılına taşındı: %2").arg(QFileInfo(hedef_dizin).fileName(), ad(y)); },
        yenile, bildir);
}

QString yeni_dosyayla_degistir(QWidget* sahip, const QString& yol, const QStringList& turler, bool onek_diger,
                               const Yenile& yenile, const Bildir& bildir) {
    const QString baslik = QStringLiteral("'%1' yerine konacak dosya").arg(ad(yol));
    const QString yeni = dosya_secici() ? dosya_secici()(sahip, baslik) : QFileDialog::getOpenFileName(sahip, baslik);
    if (yeni.isEmpty()) return {};
    return uygula(
        yol, [&] { return mc::belge_degistir(yol, yeni, turler, onek_diger); },
        [](const QString& y) { return QStringLiteral("✔ Yeni dosyayla değiştirildi: %1").arg(ad(y)); }, yenile, bildir);
}

QMenu* menu_kur(QWidget* sahip, QTableWidget* tablo, const QPoint& nokta, const MenuAyarlari& a) {
    if (!tablo) return nullptr;
    const int satir = tablo->rowAt(nokta.y());
    if (satir < 0) return nullptr;
    tablo->clearSelection();
    tablo->setCurrentCell(satir, 0);
    tablo->selectRow(satir);
    const QString yol = a.yol_al ? a.yol_al(satir) : QString();
    if (yol.isEmpty()) return nullptr;

    auto* m = new QMenu(sahip);
    QObject::connect(m->addAction(QStringLiteral("Aç")), &QAction::triggered, m, [yol] { ac(yol); });
    if (a.indir) QObject::connect(m->addAction(QStringLiteral("⬇ İndir")), &QAction::triggered, m, a.indir);
    QObject::connect(m->addAction(QStringLiteral("Klasörde Göster")), &QAction::triggered, m, [yol] { klasorde_goster(yol); });
    m->addSeparator();
    QObject::connect(m->addAction(QStringLiteral("Yeniden Adlandır…")), &QAction::triggered, m,
                     [sahip, yol, a] { yeniden_adlandir(sahip, yol, a.turler, a.yenile, a.bildir); });

    QMenu* turler = m->addMenu(QStringLiteral("Türünü Değiştir"));
    QString simdiki = mc::_tur_ayir(ad(yol), a.turler).first;
    if (simdiki.isEmpty()) simdiki = mc::DIGER;
    for (const QString& t : a.tur_secenekleri) {
        QAction* e = turler->addAction(t);
        e->setCheckable(true);
        e->setChecked(t == simdiki);
        QObject::connect(e, &QAction::triggered, m, [yol, t, a] { tur_degistir(yol, t, a.turler, a.onek_diger, a.yenile, a.bildir); });
    }
    if (!a.yillar.isEmpty() && a.yil_klasoru) {
        QMenu* yillar = m->addMenu(QStringLiteral("Yılını Değiştir"));
        const QString klasor = QFileInfo(yol).absoluteDir().dirName();
        for (int y : a.yillar) {
            QAction* e = yillar->addAction(QString::number(y));
            e->setEnabled(QString::number(y) != klasor);
            QObject::connect(e, &QAction::triggered, m, [yol, y, a] { tasi(yol, a.yil_klasoru(y), a.yenile, a.bildir); });
        }
    }
    QObject::connect(m->addAction(QStringLiteral("Yeni Dosyayla Değiştir…")), &QAction::triggered, m,
                     [sahip, yol, a] { yeni_dosyayla_degistir(sahip, yol, a.turler, a.onek_diger, a.yenile, a.bildir); });
    if (a.sil) {
        m->addSeparator();
        QObject::connect(m->addAction(QStringLiteral("Sil")), &QAction::triggered, m, a.sil);
    }
    return m;
}

void belge_menusu(QWidget* sahip, QTableWidget* tablo, const QPoint& nokta, const MenuAyarlari& a) {
    std::unique_ptr<QMenu> m(menu_kur(sahip, tablo, nokta, a));
    if (m) m->exec(QCursor::pos());
}

} // namespace arayuz::parca_belge_menu
