// In every select box of the content page the first option whose trimmed text equals the text
// is selected and a bubbling change event sent. Answers the selected text of a visible box so
// changed, else of any box so changed, else ''.
// arguments: text.
try {
  var aranan = String(arguments[0]), gorunen = '', herhangi = '';
  var kutular = document.querySelectorAll('select');
  for (var i = 0; i < kutular.length; i++) {
    var k = kutular[i];
    for (var j = 0; j < k.options.length; j++) {
      if (String(k.options[j].text).trim() !== aranan) continue;
      k.selectedIndex = j;
      k.dispatchEvent(new Event('change', {bubbles: true}));
      var secili = k.selectedIndex >= 0 ? String(k.options[k.selectedIndex].text).trim() : '';
      if (!herhangi) herhangi = secili;
      if (!gorunen && k.offsetParent !== null) gorunen = secili;
      break;
    }
  }
  return gorunen || herhangi;
} catch (e) {
  return '';
}
