// The state of an integration screen in the content frame: ready when the document is
// complete and the page's script library ($j) is loaded; then its address, its open requests
// and the rows of its document table. Not ready: the address alone, or an error text.
try {
  var d = document;
  var href = String(location.href);
  if (d.readyState !== 'complete' || typeof window.$j === 'undefined' || !window.$j) return {hazir: false, href: href};
  var a = 0;
  try { a = Number(window.$j.active) || 0; } catch (e) {}
  return {hazir: true, href: href, aktif: a, n: d.querySelectorAll('.tab-1 .data-table tr').length};
} catch (e) {
  return {hazir: false, hata: String(e)};
}
