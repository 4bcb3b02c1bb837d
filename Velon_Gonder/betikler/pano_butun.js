// The whole text of this document, hidden parts included (a board that Velon hides keeps its
// earlier lines and shows them again later): every text node outside scripts, styles and
// templates, one line each, first 200,000 characters. A frame of any size is read.
try {
  var b = document.body;
  if (!b) return '';
  var atla = {SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1};
  var l = [], n = 0;
  var w = document.createTreeWalker(b, NodeFilter.SHOW_TEXT, null);
  for (var t = w.nextNode(); t; t = w.nextNode()) {
    var e = t.parentNode, gec = false;
    for (; e && e !== b; e = e.parentNode) if (atla[e.nodeName]) { gec = true; break; }
    if (gec) continue;
    var s = String(t.nodeValue || '').replace(/\s+/g, ' ').trim();
    if (!s) continue;
    l.push(s);
    n += s.length + 1;
    if (n > 200000) break;
  }
  return l.join('\n');
} catch (e) {
  return '';
}
