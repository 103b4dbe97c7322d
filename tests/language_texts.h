#pragma once
// Hand records as the scoring programs of each language write them: whole files of 30 deals or
// more, their players, events and places in the language's own letters, written out in its legacy
// code page without a declaration, as such programs save them.
#include <unicode/ucnv.h>

#include <string>
#include <vector>

#include "core/seats.h"

struct TLanguageText {
  const char* name;  // for the test's trace
  TLang language;    // the interface language a player of these files has
  const char* codePage;
  std::vector<std::string> firstNames, lastNames, events, sites;
};

// The text in the code page, converted as the program that wrote it did; empty when a letter has
// no place in the code page.
inline std::string InCodePage(const std::string& utf8, const char* codePage) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(codePage, &status);
  // Stop on a letter the code page lacks, lest the fixture say something other than it means.
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::string out(utf8.size() * 4 + 16, '\0');
  char* target = out.data();
  const char* source = utf8.data();
  UConverter* utf8Converter = ucnv_open("UTF-8", &status);
  ucnv_convertEx(converter, utf8Converter, &target, out.data() + out.size(), &source, utf8.data() + utf8.size(), nullptr,
                 nullptr, nullptr, nullptr, true, true, &status);
  ucnv_close(utf8Converter);
  ucnv_close(converter);
  out.resize(U_SUCCESS(status) ? size_t(target - out.data()) : 0);
  return out;
}

// The players of deal `deal` (0-based) in the order North, East, South, West.
inline std::vector<std::string> PlayersOfDeal(const TLanguageText& text, int deal) {
  std::vector<std::string> players;
  const size_t firsts = text.firstNames.size(), lasts = text.lastNames.size();
  for (int seat = 0; seat < 4; ++seat) {
    const size_t n = size_t(deal * 4 + seat);
    players.push_back(text.firstNames[(n * 5 + n / firsts) % firsts] + " " + text.lastNames[(n * 7 + n / lasts * 3) % lasts]);
  }
  return players;
}
inline std::string EventOfDeal(const TLanguageText& text, int deal) {
  return text.events[size_t(deal) / 10 % text.events.size()];
}
inline std::string SiteOfDeal(const TLanguageText& text, int deal) {
  return text.sites[size_t(deal) / 5 % text.sites.size()];
}

// A PBN file of `deals` deals, in UTF-8: each with its event, place, date, players, hands, auction
// and result, as a club's scoring program exports a session.
inline std::string PbnOfLanguage(const TLanguageText& text, int deals = 32) {
  static const char* const hands[] = {
      "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
      "E:T9875.92.AKQ.QT4 J4.J75.T8652.J76 KQ632.AQT4..A832 A.K863.J9743.K95",
      "S:T97642.K5.T42.A8 Q3.T863.85.JT963 5.QJ942.AK7.KQ74 AKJ8.A7.QJ963.52",
      "W:T95.A4.KT754.K54 A874.KJ973.2.862 Q63.Q86.J63.AQJT KJ2.T52.AQ98.973"};
  static const char* const dealers[] = {"N", "E", "S", "W"};
  static const char* const vulnerable[] = {"None", "NS", "EW", "All"};
  std::string pbn = "% PBN 2.1\r\n% EXPORT\r\n";
  for (int deal = 0; deal < deals; ++deal) {
    const std::vector<std::string> players = PlayersOfDeal(text, deal);
    const std::string board = std::to_string(deal + 1);
    pbn += "[Event \"" + EventOfDeal(text, deal) + "\"]\r\n[Site \"" + SiteOfDeal(text, deal) +
           "\"]\r\n[Date \"2024.03.15\"]\r\n[Board \"" + board + "\"]\r\n[West \"" + players[3] + "\"]\r\n[North \"" +
           players[0] + "\"]\r\n[East \"" + players[1] + "\"]\r\n[South \"" + players[2] + "\"]\r\n[Dealer \"" +
           dealers[deal % 4] + "\"]\r\n[Vulnerable \"" + vulnerable[(deal + deal / 4) % 4] + "\"]\r\n[Deal \"" +
           hands[deal % 4] + "\"]\r\n[Scoring \"MP\"]\r\n[Declarer \"S\"]\r\n[Contract \"3NT\"]\r\n[Result \"" +
           std::to_string(8 + deal % 3) + "\"]\r\n[Auction \"" + dealers[deal % 4] +
           "\"]\r\n1NT Pass 3NT Pass\r\nPass Pass\r\n\r\n";
  }
  return pbn;
}

// The languages of the scoring programs that write legacy code pages, with the names, events and
// places of their players; the Western ones so that Latin-1 files stay as they are.
inline const std::vector<TLanguageText>& LanguageTexts() {
  static const std::vector<TLanguageText> texts = {
      {"Polish", 13, "windows-1250",
       {"Grzegorz", "Małgorzata", "Bartłomiej", "Łukasz", "Agnieszka", "Wojciech", "Józef", "Krzysztof", "Elżbieta",
        "Paweł", "Zofia", "Jędrzej"},
       {"Łęcki", "Kościółek", "Igła", "Kraśniewski", "Wąsowicz", "Żółtowska", "Dąbrowski", "Sęk", "Ćwikła", "Nowak",
        "Woźniak", "Grabowski", "Śliwiński"},
       {"Turniej par, Łódź", "Mistrzostwa Śląska par", "Grand Prix Polski, Gdańsk"},
       {"Łódź", "Kraków", "Świnoujście", "Zielona Góra"}},
      {"Czech", 18, "windows-1250",
       {"Jiří", "Petr", "Šárka", "Kateřina", "Zdeněk", "Tomáš", "Lucie", "Věra", "Radek", "Jan", "Ludmila"},
       {"Dvořák", "Novák", "Černý", "Procházka", "Kučera", "Veselý", "Horáková", "Němcová", "Růžička", "Šťastný",
        "Pospíšil", "Hájek"},
       {"Mistrovství republiky párů", "Přebor Brna", "Velká cena Čech"},
       {"Plzeň", "České Budějovice", "Brno", "Ústí nad Labem"}},
      {"Hungarian", 22, "windows-1250",
       {"Gábor", "Zoltán", "Erzsébet", "Tünde", "Ödön", "Győző", "Katalin", "László", "Éva", "Ferenc", "Ildikó"},
       {"Kovács", "Szűcs", "Horváth", "Tőkés", "Nagy", "Fülöp", "Bíró", "Győri", "Erdős", "Szőke", "Tóth", "Pintér"},
       {"Országos páros bajnokság", "Budapesti csapatverseny", "Tavaszi kupa, Győr"},
       {"Győr", "Pécs", "Székesfehérvár", "Debrecen"}},
      {"Russian", 14, "windows-1251",
       {"Иван", "Пётр", "Мария", "Наталья", "Сергей", "Алексей", "Ольга", "Дмитрий", "Екатерина", "Юрий", "Татьяна"},
       {"Петров", "Иванов", "Смирнова", "Кузнецов", "Соколова", "Попов", "Лебедев", "Козлова", "Новиков", "Морозов",
        "Щербаков", "Васильева"},
       {"Турнир пар, Москва", "Кубок России", "Чемпионат Москвы по спортивному бриджу"},
       {"Москва", "Санкт-Петербург", "Екатеринбург", "Нижний Новгород"}},
      {"Bulgarian", 15, "windows-1251",
       {"Георги", "Димитър", "Мария", "Иван", "Цветелина", "Стоян", "Красимира", "Петър", "Йордан", "Николай",
        "Елена"},
       {"Петров", "Георгиева", "Иванов", "Димитров", "Стоянова", "Тодоров", "Христов", "Колева", "Ангелов",
        "Йорданова", "Цонев", "Желязкова"},
       {"Турнир по двойки, София", "Държавно първенство", "Купа на България"},
       {"София", "Пловдив", "Варна", "Стара Загора"}},
      {"Greek", 19, "windows-1253",
       {"Γιώργος", "Νίκος", "Μαρία", "Ελένη", "Κώστας", "Δημήτρης", "Αικατερίνη", "Παναγιώτης", "Σοφία", "Ιωάννης",
        "Άννα"},
       {"Παπαδόπουλος", "Οικονόμου", "Γεωργίου", "Νικολάου", "Καραγιάννη", "Βασιλείου", "Ιωάννου", "Αλεξίου",
        "Μαυρίδης", "Χατζηδάκη", "Σταυρόπουλος", "Ζαχαρίου"},
       {"Πανελλήνιο Πρωτάθλημα Ζευγών", "Κύπελλο Ελλάδας", "Τουρνουά Αθηνών"},
       {"Αθήνα", "Θεσσαλονίκη", "Πάτρα", "Ηράκλειο"}},
      {"Turkish", 12, "windows-1254",
       {"Ahmet", "Ayşe", "Mehmet", "Gülşen", "İsmail", "Çağla", "Özgür", "Şükrü", "Ümit", "Işıl", "Fatma"},
       {"Yılmaz", "Öztürk", "Şahin", "Çelik", "Doğan", "Kılıç", "Aydın", "Güneş", "Karakaş", "Erdoğan", "Koç",
        "Arslan"},
       {"Türkiye Çift Şampiyonası", "İstanbul Kulüpler Ligi", "Bahar Kupası, İzmir"},
       {"İstanbul", "Ankara", "İzmir", "Eskişehir"}},
      {"German", 5, "windows-1252",
       {"Jürgen", "Günther", "Käthe", "Jörg", "Ulrike", "Hans-Peter", "Bärbel", "Sören", "Monika", "Heinz", "Grete"},
       {"Müller", "Schröder", "Weiß", "Groß", "Köhler", "Bäcker", "Schäfer", "Krüger", "Hoffmann", "Meißner",
        "Bauer", "Jäger"},
       {"Deutsche Paarmeisterschaft", "Pokal der Länder", "Frühjahrsturnier, München"},
       {"Köln", "Düsseldorf", "Nürnberg", "Lübeck"}},
      {"French", 3, "windows-1252",
       {"François", "Hélène", "Jérôme", "Gaëlle", "Noël", "Cécile", "Benoît", "Thérèse", "André", "Loïc", "Zoé"},
       {"Lefèvre", "Dubœuf", "Château", "Bénard", "Crèvecœur", "Mélançon", "Pélissier", "Gérard", "Lemaître",
        "Dupré", "Martin", "Bézier"},
       {"Championnat de France par paires", "Coupe de l’Île-de-France", "Tournoi de Besançon — été"},
       {"Besançon", "Orléans", "Nîmes", "Saint-Étienne"}},
      {"Swedish", 4, "windows-1252",
       {"Åsa", "Björn", "Göran", "Märta", "Sören", "Ingegärd", "Åke", "Lena", "Örjan", "Kjell", "Maja"},
       {"Lindström", "Åberg", "Söderberg", "Öhman", "Nyström", "Bäckström", "Ekström", "Håkansson", "Sjögren",
        "Wållberg", "Karlsson", "Holm"},
       {"Svenska parmästerskapen", "Allsvenskan i bridge", "Vårtävlingen, Göteborg"},
       {"Göteborg", "Malmö", "Västerås", "Örebro"}},
  };
  return texts;
}
