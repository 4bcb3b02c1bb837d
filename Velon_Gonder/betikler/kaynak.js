// The source of this document.
return document.documentElement ? document.documentElement.outerHTML : '';
