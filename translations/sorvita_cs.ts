<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="cs_CZ">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Složka %1 neexistuje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka %1 je odkaz na jiné místo; mimo složku s obrázky se nic nezapisuje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 není složka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do složky %1 nelze zapisovat (jen pro čtení).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na disku není místo: soubor %1 nelze zapsat. Nic ve složce se neztratilo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složku %1 nelze vytvořit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zápis souboru %1 se přerušil. Nic ve složce se neztratilo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 nelze zapsat: %2. Nic ve složce se neztratilo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassFiles</name>
    <message>
        <source>složku %1 nelze přečíst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ve složce je víc než %1 souborů: další se nečetly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>není to obyčejný soubor (složka, roura nebo zařízení)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor je větší než %1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor nelze otevřít ani přečíst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>složka %1 neexistuje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ve složce je víc než %1 odpovědí: zbytek souboru se nečetl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ve složce je víc než %1 odpovědí: soubor se nečetl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor se nevešel do paměti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>není to export Sorvity: první řádek nemá sloupec %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>má %1 polí, záhlaví %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>není text v UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>číslo nelze přečíst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>prázdný soubor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>není to export Sorvity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>řádek je delší než %1 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uvozovky se do konce souboru neuzavřou</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chybí označení běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nečitelný začátek běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neznámý režim nebo druh běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neznámé číslo semínka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neplatné pořadí v běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nečitelný čas odpovědi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor historie je poškozený, nebo to není historie Sorvity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>historii zapsala novější verze Sorvity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>historii nelze přečíst (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kopii v dočasné složce nelze zapsat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassLoader</name>
    <message>
        <source>Na čtení složky nezbyla paměť.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassReport</name>
    <message>
        <source>Složka: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vytvořeno %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d. M. yyyy H:mm</source>
        <comment>date and time format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co si třída plete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Řádek: zobrazené semínko, sloupec: název, který žáci uvedli; čím tmavší, tím častěji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyby v celých bězích: čára za každý režim (modrá Začátečník, oranžová Pokročilý), zleva nejstarší.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassTables</name>
    <message>
        <source>%1 (%2×)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorvita – výsledky třídy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínka, nejhorší první</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nejčastější záměny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žáci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubory a řádky, které nešlo přečíst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d. M. yyyy</source>
        <comment>date format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d. M. yyyy H:mm</source>
        <comment>date and time format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínko</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zobrazeno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Správně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chybovali žáci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaměňuje se s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kolikrát</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žák</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Běhy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celé běhy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpovědi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naposledy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyby v celých bězích</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nejčastěji chybuje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jméno v názvu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Už v jiných souborech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problémy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>řádek %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a další řádky: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Řádek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proč</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a další řádky, které nelze přečíst: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žáci: %1, běhy: %2, odpovědi: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 – %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; souborů: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, z toho s problémy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oba režimy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začátečník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Všechny odpovědi, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpovědi %1 – %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: „%2“ (%3×)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassTool</name>
    <message>
        <source>Složka: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapsáno: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassWindow</name>
    <message>
        <source>Složka s odevzdanými soubory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žádná složka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čtení souborů</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čtu soubory: %v z %m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otevřete složku s odevzdanými soubory (Ctrl+O).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Záměny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žáci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d. M. yyyy</source>
        <comment>date format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpovědi od</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpovědi do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Režim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oba režimy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začátečník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celé období</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Od:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;do:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Režim:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zvolte políčko mapy nebo řádek seznamu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kdo a jak odpověděl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otevřít složku…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Načíst znovu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit zprávu (PDF)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit sloučené CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubory (s problémy: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2×)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Třída si žádná semínka nepletla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2×</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>obrázek semínka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Výsledky třídy %1 %2.%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit zprávu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zpráva uložena: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit sloučené CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sloučené CSV uloženo: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HandInDialog</name>
    <message>
        <source>Odevzdat učiteli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Učitel dostane celou vaši historii jako soubor CSV. Vaše jméno bude v každém řádku, aby poznal, čí odpovědi to jsou.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Jméno a příjmení:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jméno a příjmení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit soubor…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorvita – %1 – %2.csv</source>
        <comment>the file name offered: the student&apos;s name, the day</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeatMapView</name>
    <message>
        <source>Mapa záměn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Řádek je zobrazené semínko, sloupec název, který žáci uvedli; čím tmavší políčko, tím častěji. Šipky přecházejí mezi políčky, Enter vypíše odpovědi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2×</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryProblem</name>
    <message>
        <source>je poškozený nebo to není soubor historie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nelze zapisovat (jen pro čtení)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>má zamčený jiný běžící program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zapsala novější verze programu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nelze zapisovat: disk je plný</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nelze vytvořit ani otevřít</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nelze použít</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historie se nezapisuje: soubor %1 %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Kvíz hraje dál bez ní a soubor zůstává, jak je.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryProgress</name>
    <message>
        <source>Historii %1 se nepodařilo přečíst (%2); soubor %3 se nezapsal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 nelze vytvořit: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 se nevešel na disk. Dřívější soubor na tom místě zůstal, jak byl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 nelze zapsat: %2. Dřívější soubor na tom místě zůstal, jak byl.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManagedFolder</name>
    <message>
        <source>Soubor %1 nejde otevřít; kvíz by ohlásil „%2“.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 není JPEG; kvíz by ohlásil „%2“.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 kvíz nenačte; ohlásil by „%2“.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka %1 neexistuje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie nelze přidat ze složky, do které se zapisují.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka s fotkami %1 leží uvnitř složky s obrázky %2. Vyberte fotky z jiné složky; nic se nezapsalo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka s obrázky %2 leží uvnitř složky s fotkami %1. Vyberte složku s fotkami, která ji neobsahuje; nic se nezapsalo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 chybí; kvíz by se zastavil s chybou.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 je prázdný.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 je poškozený; kvíz by při zobrazení ohlásil „%2“.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>název neodpovídá pravidlu &lt;semeno&gt;-&lt;pohled&gt;.jpg ani &lt;pohled&gt;/&lt;semeno&gt;.jpg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>čtou se jen fotografie JPEG, PNG a BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kvíz u semene %1 pohled %2 neukazuje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>není to obyčejný soubor (je to složka, roura nebo zařízení), proto se nečte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>je to odkaz, který vede mimo složku s fotkami, proto se nečte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>více fotografií pro pohled %1 semene %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nelze přečíst: %1; pohled zůstává, jak byl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografii %1 nelze použít: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MistakeReview</name>
    <message>
        <source>(bez odpovědi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mezera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“</source>
        <comment>a letter of the answer, quoted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 místo %2</source>
        <comment>given letter, expected letter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>navíc %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chybí %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozdíly: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between differences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Správně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. semínko</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie semínka %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. semínko: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpověď: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a</source>
        <comment>the sample letter of the legend</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 jiné písmeno, %2 písmeno navíc, %3 chybí písmeno, %4 chybí mezera; %5 je mezera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vysvětlivky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podtržené červené písmeno je jiné, přeškrtnuté je navíc; modrá stříška značí chybějící písmeno, modrý znak mezery chybějící mezeru.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žádná chyba.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přehled chyb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procvičit chyby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nový běh jen přes semínka, která byla v tomto běhu špatně, v náhodném pořadí a ve stejné obtížnosti (klávesa %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokrok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyby ve všech bězích, nejhorší semínka a záměny (klávesa %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyby běhu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PairDrillWindow</name>
    <message>
        <source>Fotografie semínka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozlišování</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie semínka %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Prohlédněte si obě semínka vedle sebe. Pak přijde %n fotografií; u každé vyberte, které semínko to je.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Klávesa %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začít</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Další</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. z %2: které semínko to je?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Správně: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyba: to bylo semínko %1, ne %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotovo: správně %1 z %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoView</name>
    <message>
        <source>Pohled %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie semínka, pohled %1 ze %2: %3 × %4 pixelů, zvětšení %5 %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoViewer</name>
    <message>
        <source>Fotografie</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureGridModel</name>
    <message>
        <source>Načítá se…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kvíz u tohoto semene tento pohled neukazuje (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bez fotografie (%1): přetáhněte sem fotografii.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, pohled %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pohled 0 (čtverec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pohled 1 (čtverec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pohled 2 (široký)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pohled 3 (na výšku)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie: %1 z %2 pohledů · chyby: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · složka zatím neexistuje, vytvoří se při první změně</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> · načítá se (souborů: %n)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureManagerWindow</name>
    <message>
        <source>Doplnit a spustit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorvita – fotografie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka s obrázky: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínka a jejich pohledy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nezařazené fotky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nezařazené fotky (přetáhněte na políčko):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hlášení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Změnit složku…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidat fotky…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vyzkoušet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Průběh přidávání fotek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka s obrázky pro kvíz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Složka s fotkami</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vyberte políčko, které má být bez fotografie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tento pohled kvíz u tohoto semene neukazuje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program sorvita nebyl nalezen vedle tohoto programu ani v PATH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kvíz hraje jen složku nazvanou obr; tato se jmenuje jinak: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program %1 se nepodařilo spustit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Ve složce %1 chybí soubory, bez kterých by se kvíz zastavil s chybou (celkem %n): %2.

Doplnit je obrázkem „Bez fotografie“ a kvíz spustit? Mřížka je pak ukáže jako pohledy bez fotografie.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Kvíz se nespustil; ve složce se nic nezměnilo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hledají se fotky v %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotka 1 z 1: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 – přidávání %2/%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotka %1 z %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidávání zrušeno: přidáno %1 z %2 fotek.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressChart</name>
    <message>
        <source>Chyby v každém celém běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Chyby v celých bězích (z %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začátečník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>d. M. yyyy H:mm</source>
        <comment>date and time format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínko</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zobrazeno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Správně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naposledy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaměňuje se s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotografie semínka %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historie je vypnutá: program běží s volbou %1, odpovědi se nikam nezapisují.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatím tu není žádná historie. Po každé odpovědi se zapíše, jak to dopadlo; tady pak uvidíte chyby v každém běhu, semínka od nejhoršího a s čím se zaměňují.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokrok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínka od nejhoršího</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>žádná záměna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Načítá se historie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odevzdat učiteli…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celá historie jako soubor CSV pro učitele, s vaším jménem v každém řádku.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit soubor pro učitele</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuizWindow</name>
    <message>
        <source>Sorvita</source>
        <comment>the program&apos;s name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Název</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Chyb: </source>
        <comment>until the first correction replaces it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Soubor %1 nelze zapsat: %2. Dřívější soubor zůstal, jak byl.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleView</name>
    <message>
        <source>d. M. yyyy</source>
        <comment>date format</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Opakovat – %n semínko</source>
        <comment>one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Opakovat – %n semínka</source>
        <comment>two to four</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Opakovat – %n semínek</source>
        <comment>five and more, or none</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Jak přesně odhad platí pro vás, bude vidět, až semínka zopakujete v jiný den.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přesnost odhadu u posledních %1 odpovědí: čekal %2 % správných, správných bylo %3 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Další opakování: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opakování</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semínka, která nejspíš zapomínáte, nejzapomenutější první. Na úvodní stránce totéž spustí klávesa %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termín zkoušky:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termín zkoušky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bez termínu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaměňujete – rozlište je vedle sebe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 (%3×)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozlišovat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozlišovat %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na den zkoušky %1 si pravděpodobně vybavíte %2 z %3 semínek.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dnes si pravděpodobně vybavíte %1 z %2 semínek.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po zopakování těch, která jsou na řadě: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenReaderNames</name>
    <message>
        <source>První čtvercová fotografie semínka (pohled 1 ze 4). Zvětší ji dvojklik, klávesa %1 zvětší fotografie semínka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druhá čtvercová fotografie semínka (pohled 2 ze 4). Zvětší ji dvojklik, klávesa %1 zvětší fotografie semínka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Široká fotografie semínka vlevo dole (pohled 3 ze 4). Zvětší ji dvojklik, klávesa %1 zvětší fotografie semínka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Svislá fotografie semínka vpravo (pohled 4 ze 4). Zvětší ji dvojklik, klávesa %1 zvětší fotografie semínka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pohled %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartPage</name>
    <message>
        <source>Start page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Obtížnost   </source>
        <comment>the group&apos;s caption, spaces included</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začátečník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obtížnost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Výsledek běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klávesa %1 otevře přehled chyb, %2 pokrok, %3 zopakuje semínka, která jsou na řadě.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
