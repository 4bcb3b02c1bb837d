// The voucher list of this document: its ready state, the voucher ids of the rows whose click
// handler is sec(this, '<digits>') in list order, whether the filter's mark is still on the
// document (the old page is still shown) and the first 60 characters of the page text.
try {
  var idler = [], satirlar = document.querySelectorAll('tr');
  var kalip = /sec\(\s*this\s*,\s*'(\d+)'\s*\)/;
  for (var i = 0; i < satirlar.length; i++) {
    var m = kalip.exec(satirlar[i].getAttribute('onclick') || '');
    if (m) idler.push(m[1]);
  }
  var metin = document.body ? (document.body.innerText || document.body.textContent || '') : '';
  return {hazir: document.readyState, idler: idler, bayrak: !!document.__kto_filtre, metin: String(metin).substring(0, 60)};
} catch (e) {
  return {hata: String(e && e.message || e)};
}
