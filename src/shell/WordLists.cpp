/*
 * Supplies the game's invented text in two ways. A random generator passes its list to draw, which
 * gets an index from util.randomRange and copies that entry into a new string. The mood and
 * notoriety words are fixed lookups instead: bandWord cuts a float into bands and returns the word
 * for its band, so the same input gives the same word. Each random table is a private array, and a
 * WordList built from it carries its address and length to other code. The tables are constant, so
 * the calls share no changing state here and need no order among themselves.
 */
#include "shell/WordLists.h"

#include <cmath>
#include <iterator>

#include "core/Utility.h"

// The tables below are laid out by hand, a row per line.
// clang-format off

namespace {
// Twelve complete pleas, each usable alone. The array states no size, so the compiler counts the
// rows and the list below picks the count up through std::size: a thirteenth plea needs one new
// row and no other edit. A comma left out between two rows would still compile, because adjacent
// literals join into one, and the list would be an entry shorter with two pleas run together.
const char* const appealTexts[] = {
    "My wife is with child, please let me be there to protect them!", "I am old, please let me retire.",
    "I have no stomach for fighting.  Have you the grace of the Gods to see that I am a man who hurts and bleeds as any Roman does?",
    "I appeal to your wisdom and grace, set me free.  Have you no compassion?",
    "I am afraid of death, please let me go free. Have you no pity?",
    "I am gravely injured and fear for death - will you free me?  Or will you stand in judgement of me - my executioner?",
    "Are men not created equal? Are my sins so great that I be damned for all time, while your sins, greater in number and severity, are not reckoned for?",
    "Do you not see the dishonour you do me, by keeping me imprisoned in this place? Have you the courage to recognize the sanctity of my life?",
    "To what virtue can I appeal? To you, one who is without virtues. If the only way out of this hell is death, then at least I go by my own hand.",
    "From whom does the bell toll? It tolls for thee.",
    "Have I not paid the price for my misdeeds? Is forgiveness not offered to all men equally?",
    "Would you nurture a man towards glory and stifle it by imprisoning him, or would you use the grace that was bestowed upon you by the Gods to see a man's true worth by allowing him to flourish as a freedman - a citizen of Rome?",
};
// Fragments rather than sentences: they have no capital at the start and no full stop at the end,
// so the text around them supplies both. Three of the five say "his" and so read correctly only
// about a man.
const char* const deathDescriptions[] = {
    "explosive bowl disease", "blood spewing from his ears and eyes", "skin melting off his face",
    "a violent coughing fit ending in paralysis",
    "a peculiar smile visiting his lips before he evacuated his bowels",
};
// Each entry is a noun phrase with its own "the" in lower case, so it fits inside a sentence or
// after a name without a further article.
const char* const cowardInsults[] = {
    "the chicken hearted", "the scared shrieking woman", "the pathetic coward", "the scared little bunny",
    "the weakling embarassment",
};
// Spaces are already written as %20, the percent-encoded form used in web addresses, so no entry
// contains a raw blank. Encoding an entry again would turn %20 into %2520, and showing it as plain
// text would show the codes. A new title has to be written the same way.
const char* const replayShareTitles[] = {
    "YAAAAAAAAAA!", "Ye%20Olde%20Hack'n'slash!", "REKT",
    "For%20whom%20does%20the%20bell%20toll?%20It%20tolls%20for%20thee.", "Jupiter's%20Sock!",
};
// The rough alphabetical order only helps a reader. Entries are picked by index, so a new name can
// go in any row. Some names, Fabius and Nero among them, are also in cognomina, and the two draws
// know nothing of each other, so a pair can come out as Fabius Fabius unless the caller checks for
// it.
const char* const romanNomina[] = {
    "Vulci", "Volcatius", "Aelius", "Aemus", "Aemilius", "Ahenobarbus", "Aius", "Albinovanus", "Albius",
    "Alfenus", "Alfius", "Allectus", "Amelius", "Ammianus", "Ancus", "Anicius", "Aldus", "Annius", "Antoninus",
    "Antonius", "Apicius", "Appius", "Arellius", "Arrius", "Arruntius", "Arusianus", "Asinius", "Atilius",
    "Attius", "Attus", "Aufidius", "Augustus", "Aulus", "Aurelius", "Aureolus", "Avienus", "Balbus", "Balista",
    "Bavius", "Belisarius", "Blossius", "Bonifacius", "Bonosus", "Bruttidius", "Brutus", "Caecilius",
    "Caecilus", "Caelius", "Caesius", "Caile", "Calpurnius", "Caninius", "Canius", "Cassiodorus", "Cassius",
    "Cato", "Catullus", "Celsus", "Censorinus", "Jorah", "Claudius", "Clod", "Clodius", "Cloelus", "Cluvius",
    "Cominianus", "Commodianus", "Constans", "Constantius", "Cornelius", "Curiatius", "Curtius", "Damophilus",
    "Decimus", "Decius", "Dio", "Dioscorides", "Domitius", "Dorotheus", "Elagabalus", "Erotian", "Eulogius",
    "Eumenius", "Eusebius", "Eutropius", "Fabianus", "Fabius", "Fannius", "Faustus", "Favorinus", "Fenestella",
    "Flavius", "Florus", "Gaius", "Galerius", "Gallienus", "Gallus", "Gavius", "Geminus", "Germanicus",
    "Gessius", "Glitius", "Gnaeus", "Granius", "Grattius", "Grillius", "Helvidius", "Herennius", "Herodes",
    "Honorius", "Horatius", "Hosidius", "Hostilian", "Hostius", "Hyginus", "Irenaeus", "Isidorus", "Isigonus",
    "Iulius", "Iullus", "Jaden", "Januarius", "Javolenus", "Jordanes", "Julianus", "Julius", "Junius",
    "Justin", "Justinian", "Lactantius", "Laelius", "Laevius", "Larcius", "Latinus", "Libanius", "Licentius",
    "Licinius", "Lollius", "Lucius", "Lucretius", "Luscius", "Lygdamus", "Macrobius", "Maevius", "Magnus",
    "Mallius", "Mamurra", "Manius", "Marcius", "Marcus", "Marius", "Markus", "Marullus", "Masurius",
    "Mavortius", "Maximinianus", "Maximus", "Mestrius", "Mettius", "Minicius", "Macus", "Munatus", "Musaeus",
    "Narcissus", "Narses", "Nero", "Ninnius", "Nonius", "Numa", "Numidianus", "Octavian", "Octavius",
    "Olympiodorus", "Ovinius", "Palfurius", "Papirianus", "Passienus", "Paullus", "Paulus", "Petronius",
    "Placidus", "Plautius", "Plotinus", "Plotius", "Pollio", "Polybius", "Pompeius", "Pompilius", "Pomponius",
    "Pontius", "Platus", "Porcius", "Potillius", "Priscianus", "Priscus", "Proculus", "Publilius", "Publius",
    "Quinctilius", "Quintus", "Remus", "Reposianus", "Romanus", "Romulus", "Rubellius", "Rufinus", "Rufius",
    "Rutilius", "Sabinus", "Saevius", "Santius", "Saleius", "Sallustius", "Salonus", "Salvianus", "Scipio",
    "Scribon", "Scribonius", "Sedulius", "Sejanus", "Sempronius", "Sentius", "Septimius", "Serenus", "Sergius",
    "Serranus", "Sergus", "Servilius", "Servius", "Severus", "Sextilius", "Sextus", "Siculus", "Silius",
    "Spurius", "Staberius", "Stagus", "Stertinius", "Sueis", "Sulpicius", "Tanaquil", "Tanusius", "Tarquinius",
    "Tarquitius", "Terentianus", "Thascius", "Theodosius", "Tiberius", "Titinius", "Titilus", "Titus",
    "Trebius", "Ferrowus", "Tullum", "Tullus", "Turnus", "Turrianus", "Tuticanus", "Ulpianus", "Ulpius",
    "Urbanus", "Vagellius", "Valens", "Valentinian", "Valerius", "Valgius", "Vallius", "Varenus", "Varius",
    "Velius", "Velleius", "Venantius", "Vennonius", "Ventidius", "Verginius", "Verrius", "Vettius",
    "Vipstanus", "Viriathus", "Virius", "Vitruvius", "Volcacius",
};
const char* const cognomina[] = {
    "Younger", "Wiser", "Accius", "Achaicus", "Acilius", "Acte", "Aedituus", "Aelian", "Aelianus", "Aelius",
    "Aemilianus", "Aemilius", "Aeserninus", "Aesopus", "Aetius", "Afella", "Afer", "Afranius", "Africanus",
    "Agathinus", "Ahenobarbus", "Albinovanus", "Albinus", "Albucius", "Alexander", "Alexandrinus", "Alienus",
    "Alimentus", "Allobrogicus", "Alpinus", "Amafinius", "Ambivius", "Ambrosius", "Ambustus", "Ampelius",
    "Ampius", "Andronicus", "Annaeanus", "Annaeus", "Annius", "Antias", "Antipater", "Antistius", "Antoninus",
    "Antonius", "Antony", "Antyllus", "Aper", "Aphthonius", "Apollinaris", "Appius", "Appuleius", "Apronius",
    "Aqilius", "Aquilinus", "Aquillius", "Arbiter", "Arcadius", "Archelaus", "Archias", "Aristo", "Arrian",
    "Arrianus", "Arruntius", "Artorius", "Arulenus", "Arvina", "Ascalon", "Asconius", "Asellio", "Asiaticus",
    "Asinius", "Asper", "Asprenas", "Atacinus", "Ateius", "Atilius", "Atius", "Attianus", "Atticus", "Attius",
    "Aufidius", "Augurinus", "Augustulus", "Augustus", "Aurelianus", "Aurelius", "Ausonius", "Autronius",
    "Avidius", "Avilius", "Avitus", "Baebius", "Balbilus", "Balbinus", "Balbus", "Balearicus", "Barbatus",
    "Barea", "Bassiana", "Bassulus", "Bassus", "Best", "Bibaculus", "Bibulus", "Blaesus", "Blandus", "Blitho",
    "Blossius", "Boethius", "Bolanus", "Britannicus", "Brutus", "Burrus", "Bursa", "Bussa", "Buteo",
    "Caecilius", "Caecilus", "Caecina", "Caecus", "Caelius", "Caepio", "Caepionis", "Caesar", "Caesarea",
    "Caesares", "Caesaris", "Caesennius", "Caesius", "Caesoninus", "Caetronianus", "Caiatinus", "Caldus",
    "Calenus", "Calidius", "Callaicus", "Callistus", "Calpetanus", "Calpurnius", "Calvinus", "Calvisius",
    "Calvus", "Camerinus", "Camillus", "Canidius", "Caninius", "Canuleius", "Canus", "Caper", "Capito",
    "Capitolinus", "Carausius", "Carbo", "Carinus", "Carrinus", "Carus", "Carvilius", "Cassianus", "Cassius",
    "Castor", "Castus", "Catiline", "Catius", "Cato", "Catulus", "Catus", "Caudex", "Celer", "Celsus",
    "Cerealis", "Cerialis", "Cestius", "Cethegus", "Cetius", "Charisius", "Chlorus", "Chrysogonus", "Cicero",
    "Ciceronis", "Cilo", "Cincinnatus", "Cincius", "Civilis", "Clarus", "Classicianus", "Classicus",
    "Claudian", "Claudianus", "Claudius", "Clemens", "Clementianus", "Clodius", "Cluentius", "Cocceius",
    "Cocles", "Coelius", "Collatinus", "Commodus", "Comum", "Conconius", "Congus", "Constantine",
    "Constantinus", "Constantius", "Corbulo", "Cordus", "Coriolanus", "Cornelius", "Cornificius", "Cornutus",
    "Coruncanius", "Corvinus", "Corvus", "Cossus", "Cottius", "Crassus", "Cremutius", "Creticus", "Crispus",
    "Crus", "Culleo", "Cumanus", "Curius", "Cursor", "Curtius", "Cyprian", "Cyprianus", "Dalmatica",
    "Damasippus", "Decidius", "Decius", "Dellius", "Delmaticus", "Densus", "Dentatus", "Dexippus", "Dexter",
    "Didius", "Dillius", "Diocletianus", "Diogenes", "Dives", "Dolabella", "Domitian", "Domitianus",
    "Domitilla", "Domitius", "Domna", "Donatus", "Dracontius", "Drusilla", "Drusus", "Duilius", "Egnatius",
    "Elder", "emperor", "Empiricus", "Endelechius", "Ennius", "Ennodius", "Epirota", "Eprius", "Epulo", "Eros",
    "Erucius", "Esquilinus", "Esuvius", "Etruscus", "Eugenius", "Exsuperantius", "Fabius", "Fabricius",
    "Fadius", "Fannius", "Faustina", "Faventinus", "Favonius", "Felix", "Festus", "Figulus", "Fimbir",
    "Firmicus", "Flaccus", "Flamininus", "Flaminius", "Flavianus", "Flavius", "Flavus", "Florens", "Florianus",
    "Florus", "Fonteius", "Fortunatianus", "Fortunatus", "Frontinus", "Fronto", "Frontonianus", "Frugi",
    "Fufius", "Fulgentius", "Fulvius", "Fundanius", "Fundanus", "Furius", "Fuscus", "Gabinianus", "Gabinius",
    "Gaetulicus", "Gaius", "Galba", "Galerus", "Galerius", "Gallicus", "Gallienus", "Gallio", "Gallus",
    "Gargilius", "Gellius", "Gemellus", "Geminus", "General", "Gentilianus", "Genucius", "Germanicus", "Geta",
    "Glabrio", "Glaucianus", "Gnipho", "Gordianus", "Gothicus", "Gracchus", "Gracilis", "Graecinus",
    "Grammaticus", "Gratian", "Gratidianus", "Habitus", "Hadrian", "Hadrianus", "Haterius", "Helvetius",
    "Helvius", "Hemina", "Herennius", "Hirtius", "Hispalensis", "Honorius", "Horace", "Horatius", "Hortensius",
    "Hosidius", "Hostilius", "Hyginus", "Hypsaeus", "I", "Icilius", "II", "III", "Imbrex", "Isauricus",
    "Italicus", "Iulius", "Iunior", "Iunius", "Iustus", "Iuvenalis", "IV", "Jovian", "Jucundus", "Julian",
    "Julianus", "Julius", "Junius", "jurist", "Justin", "Justinianus", "Justinus", "Justus", "Juvenal",
    "Juvencus", "Juventius", "Labeo", "Labienus", "Laelius", "Laenas", "Laevinus", "Lampadio", "Lanatus",
    "Lanuvinus", "Lappius", "Larcius", "Largus", "Lateranus", "Laterensis", "Latro", "Laurea", "Lenaeus",
    "Lentulus", "Lepidus", "Liberalis", "Libo", "Licinianus", "Licinius", "Licinus", "Ligarius", "Limetanus",
    "Livius", "Livy", "Locutius", "Lollius", "Longinus", "Longus", "Lucan", "Lucanus", "Lucceius", "Lucilius",
    "Lucretius", "Lucullus", "Lupercus", "Lupus", "Lurius", "Luscinus", "Lusius", "Lutatius", "Maccius",
    "Macedonicus", "Macer", "Macrianus", "Macrinus", "Maecenas", "Maecianus", "Maelius", "Maenius", "Maesa",
    "Magnentius", "Magnus", "Major", "Majorian", "Mamaea", "Mamertinus", "Mamilius", "Mancinus", "Manilius",
    "Manlius", "Marcellinus", "Marcellus", "Marciana", "Marcianus", "Marcius", "Marcus", "Marius", "Maro",
    "Marsus", "Martial", "Martialis", "Martyr", "Maternus", "Matius", "Maurus", "Maus", "Maxentius",
    "Maximianus", "Maximinus", "Maximus", "Megellus", "Megras", "Mela", "Melissus", "Memmius", "Menenius",
    "Merobaudes", "Messalla", "Messallinus", "Messius", "Metella", "Metellus", "Milo", "Minor", "Minucius",
    "Moderatus", "Modestinus", "Modestus", "Montanus", "Moschus", "Mucianus", "Mucius", "Mummius", "Munatius",
    "Murcus", "Mus", "Musa", "Musonius", "Mutilus", "Naevius", "Namatianus", "Naso", "Navius", "Nemesianus",
    "Nepos", "Nepotianus", "Neratius", "Nero", "Nerva", "Nestor", "Nicanor", "Nicomachus", "Niger", "Nigidius",
    "Nigrinus", "Nipsus", "Nobilior", "Nonianus", "Norbanus", "Novius", "Novum", "Numerianus", "Numidian",
    "Numidicus", "Nymphidius", "Obsequens", "Octavius", "Odenathus", "Ofella", "Ogulnius", "Olympius",
    "Opellius", "Opilius", "Opimius", "Oponius", "Oppius", "Optatianus", "Orbilius", "Orca", "Orosius",
    "Ostorius", "Otacilius", "Otho", "Ovid", "Ovidius", "Pacuvius", "Paetus", "Palaemon", "Palicanus",
    "Palladius", "Papinianus", "Papinius", "Papirius", "Papius", "Parmensis", "Passienus", "Paterculus",
    "Paulina", "Paulinus", "Paullus", "Paulus", "Pedanius", "Pedianus", "Pedius", "Persius", "Pertinax",
    "Pescennius", "Petellius", "Petillius", "Petreius", "Petro", "Petronius", "Philippus", "Philo",
    "Philocomus", "Philologus", "Philus", "Pictor", "Pilatus", "Piso", "Pitholaus", "Pius", "Placidus",
    "Planciades", "Plancius", "Plancus", "Planta", "Platorius", "Plautianus", "Plautius", "Plautus",
    "Pleminius", "Plinius", "Pliny", "Plotina", "Plotius", "Plutarch", "Plutarchus", "Poetelius", "Polemius",
    "Pollentius", "Pollio", "Pollux", "Pompeianus", "Pompeius", "Pompey", "Pompilius", "Pomponius",
    "Pompusianus", "Pontius", "Popillius", "Poplicola", "Poppaedius", "Porcius", "Porfyrius", "Porphyrion",
    "Postumius", "Postumus", "Potitius", "Praeconinus", "Praetextatus", "Primus", "Priscus", "Probus",
    "Procula", "Proculus", "Propertius", "Prudentius", "Publicola", "Publilius", "Pulcher", "Pupillus",
    "Pupius", "Quadratus", "Quadrigarius", "Quietus", "Quinctilius", "Quinctius", "Quintilianus", "Quintus",
    "Quirinalis", "Quirinius", "Rabirius", "Rebilus", "Regillus", "Regulus", "Remmius", "Renatus", "Rex",
    "Ricimer", "Romanus", "Roscius", "Rubellius", "Rubertus", "Rufinus", "Rufus", "Rullianus", "Rullus",
    "Rupilius", "Rusticus", "Rutilius", "Rutilus", "Sabinus", "Sacerdos", "Sacrovir", "Salinator",
    "Sallustius", "Salvidiensis", "Salvito", "Salvius", "Sammonicus", "Sanctus", "Saturninus", "Saxa",
    "Scaevola", "Scaevus", "Scapula", "Scato", "Scaura", "Scaurus", "Scipio", "Scra", "Scribonianus",
    "Scribonius", "Secundus", "Sedigitus", "Seius", "Sempronius", "Seneca", "Senecio", "Sentius", "Septimius",
    "Serenus", "Sergius", "Serranus", "Sertorius", "Servasius", "Servianus", "Servilius", "Sestius",
    "Severinus", "Severus", "Sextius", "Siccius", "Sicinius", "Siculus", "Sidonius", "Silanus", "Silius",
    "Silo", "Silus", "Silvanus", "Sittius", "Smyrnaeus", "Soaemias", "Solinus", "Sollius", "Soranus",
    "Sosipater", "Sosius", "Spinther", "Spurinna", "Staius", "Statilius", "Statius", "Stella", "Stilicho",
    "Stilo", "Stolo", "Strabo", "Subulo", "Suetonius", "Suillius", "Sulla", "Sulpicius", "Superbus", "Sura",
    "Sutorius", "Symmachus", "Syriacus", "Syrus", "Tacitus", "Tamphilus", "Tarius", "Tarquinius", "Tatius",
    "Taurus", "Telesinus", "Terence", "Terentius", "Tertian", "Tertullianus", "Tertullus", "Testa", "Tetricus",
    "Thebes", "Theodorus", "Theodosius", "Thrasea", "Tibullus", "Tigellinus", "Tiro", "Titianus", "Titinius",
    "Titius", "Titus", "Torquatus", "Trabea", "Trachalus", "Traianus", "Trajan", "Tranquillus", "Trebatius",
    "Trebonianus", "Trebonius", "Tremellius", "Triarius", "Tricipitinus", "Trogus", "Tubero", "Tucca",
    "Tuditanus", "Tullius", "Turbo", "Turpilianus", "Turpilius", "Turpio", "Turrinus", "Tusculanus",
    "Ulpianus", "Ulpius", "Urbicus", "Urgulanilla", "V", "Vaballathus", "Valens", "Valerian", "Valerianus",
    "Valerius", "Vargunteius", "Varius", "Varro", "Varus", "Vatinius", "Vedius", "Vegetius", "Veiento",
    "Ventidius", "Vergilius", "Verginius", "Verres", "Verrucosus", "Verus", "Vespasian", "Vespasianus",
    "Vestricius", "Vettius", "Vetus", "VI", "Vibius", "Victor", "Victorinus", "Villius", "Vindex",
    "Vinicianus", "Vinicius", "Vinius", "Vipinas", "Vipsanius", "Virgil", "Viscellinus", "Visolus",
    "Vitellius", "Vitrasius", "Vocula", "Volero", "Voltacilius", "Volumnius", "Volusius", "Vulso",
};
// Each entry begins with "the" or, in one case, "of", so it is meant to be read after a name, as
// in Brutus the Beast or Brutus of Hell. No entry starts with a blank, so the caller has to put
// one between the name and the epithet.
const char* const epithets[] = {
    "the Executioner", "the Widow Maker", "the Destroyer of Worlds", "the Bringer of Pain", "the Death Maker",
    "the Bringer of Death", "the Decapitator", "of Hell", "the Bringer of Nightmares",
    "the Bringer of Thunder", "the Murderer ", "the Bastard Spawn of Hades", "the Right Hand of Mars",
    "the Sword of Orcus", "the Large", "the Enormous", "the Fierce", "the Animal", "the Unforgiving",
    "the Merciless", "the Furious", "the Bane of Rome", "the Hero of Rome", "the Champion of Cerberus",
    "the Scourge of Rome", "the Beast", "the Savage", "the Bringer of Blood", "the Soldier of Sparta",
};
// First of seven tables whose entries, taken in the order of declaration, read as one sentence:
// opening, hearsay, deed, owner, part, manner, occasion. One entry from each can give "A warrior
// once had kicked a dog's foot into bits at a party". No fragment carries a blank at either end or
// a full stop, so whoever joins them adds both. The capital letter is stored here because this
// part comes first.
const char* const backstoryOpenings[] = {
    "A hulking beast", "An animal of a man", "A warrior", "A brave warrior", "A demonic beast",
    "A dark spectre of a man", "A hideous monster", "A frightening killer",
};
// Each phrase contains "had" or "have", the auxiliary that the verb from the next table completes,
// as in "is known to have" followed by "bitten". A phrase without one would break the sentence.
const char* const backstoryHearsay[] = {
    "had once", "had previously", "had apparently", "is thought to have", "once had", "had reportedly",
    "is known to have", "is fabled to have", "is reported to have",
};
// The object of these verbs is split over the next two tables and is followed by a manner:
// "pulled", "a man's", "nose", "off". The parts are drawn without regard to each other, so a verb
// added here can meet any owner, part and manner in the tables below.
const char* const backstoryDeeds[] = {
    "bitten", "ripped", "pulled", "sliced", "cut", "tore", "chewed", "punched", "kicked", "thrashed", "beaten",
};
// The article or pronoun is part of the entry, so a body part can follow directly. That also
// settles "a" against "an" in the table, as "an owl's" shows, and not in the code that joins the
// pieces. Where a pronoun is used it is "his", which ties the story to a male subject.
const char* const backstoryOwners[] = {
    "a man's", "a bear's", "his own brother's", "a dog's", "his own father's", "his opponents's",
    "his priest's", "his enemy's", "a horse's", "a donkey's", "a chicken's", "an owl's", "a goat's",
};
// Bare nouns, because backstoryOwners has already supplied the article. Singular and plural can be
// mixed since the part is the object and no verb has to agree with it: "a bear's leg" and "a
// bear's legs" fit the same sentence.
const char* const backstoryParts[] = {
    "nose", "face", "arm", "arms", "leg", "legs", "foot", "feet", "kneecaps", "eyes", "fingers", "toes",
    "soul",
};
// "off" fills two of the twelve rows, and each row is a separate index, so an even draw gives
// "off" 2 times in 12 and each other manner 1 time in 12. Removing the second "off" as a duplicate
// would change those odds.
const char* const backstoryManners[] = {
    "off", "off", "into pulp", "into a fine red mist", "to shreads", "into chunks", "into bits", "to death",
    "into a bloody mess", "into a pile on the floor", "into an unrecognizable pile of goop",
    "into a hideous mound of gore",
};
// The preposition belongs to the entry because it varies, from "at a feast" to "during a picnic".
// This fragment closes the sentence, so the final full stop is left to the caller.
const char* const backstoryOccasions[] = {
    "during a bar room brawl", "during a brawl", "during a gladitorial match", "at a feast", "at a wedding",
    "during a funeral", "at a party", "during a friendly game of cards", "during a heated game of cribbage",
    "during a picnic", "during the festival of Saturnalia",
};
// There are 54 entries, far fewer than in romanNomina, so repeats turn up sooner among women: with
// an even draw, two names in a row match 1 time in 54. No record is kept of names already handed
// out, so a caller that needs distinct ones has to compare them itself.
const char* const femaleNames[] = {
    "Lovely", "Vibenna", "Agrippa", "Agrippina", "Antonia", "Arria", "Atia", "Aurelia", "Caecilia",
    "Calpurnia", "Constantine", "Cornelia", "Flavia", "Fulvia", "Galla", "Jordana", "Juba", "Jugurtha",
    "Julia", "Juliae", "Juliana", "Justinia", "Larcia", "Libania", "Licenia", "Livia", "Livilla", "Lollia",
    "Lucilla", "Lucia", "Lucretia", "Marcia", "Paula", "Plautia", "Pompeia", "Poppaea", "Porsenna", "Rubellia",
    "Sabinia", "Scipia", "Sepia", "Sulpicia", "Tarpeia", "Terentia", "Turia", "Ulpia", "Valentia", "Valeria",
    "Verginia", "Vettia", "Vibia", "Vipsania", "Volcania", "Vatia",
};
// Paired with femaleNames, these 35 entries give 54 x 35 = 1890 combinations. That figure includes
// doubled names such as Antonia Antonia and Flavia Flavia, since both words are in both tables.
const char* const femaleCognomina[] = {
    "Sisenna", "Sabina", "Africana", "Agricola", "Ahala", "Antonia", "Aquila", "Atta", "Attica", "Avita",
    "Caracalla", "Casca", "Catilina", "Chaerea", "Cinna", "Columella", "Cotta", "Ena", "Flavia", "Matidia",
    "Mauretania", "Merula", "Messala", "Messalina", "Murena", "Naevia", "Nasica", "Octavia", "Palma", "Pansa",
    "Perperna", "Placidia", "Plancina", "Quintilian", "Ravilla",
};
// Dalmatia and Phoenicia each fill two rows, so an even draw returns either of them twice as often
// as a name with one row. Scythia Minor contains a blank, so a result is not always a single word.
// Rome is drawn like the rest, so a result is not always a place outside the capital.
const char* const provinces[] = {
    "Achaea", "Africa", "Aegyptus", "Albania", "Anatolia", "Arabia", "Ariana", "Armenia", "Armorica", "Asia",
    "Baetica", "Batavia", "Belgae", "Bithynia", "Bohemia", "Borussia", "Britannia", "Caledonia", "Cambria",
    "Cilicia", "Cornubia", "Creta", "Cyprus", "Cyrenaica", "Dacia", "Dalmatia", "Dania", "Dalmatia",
    "Diocletia", "Epirus", "Finnia", "Phoenicia", "Galatia", "Gallaecia", "Gallia", "Germania", "Graecia",
    "Helvetia", "Hibernia", "Hispania", "Hungaria", "Iberia", "India", "Islandia", "Illyria", "Italia",
    "Iudaea", "Lappia", "Lechia", "Polonia", "Libani", "Libya", "Lituania", "Livonia", "Lusitania",
    "Macedonia", "Mauretania", "Melitae", "Melitensium", "Moesia", "Moravia", "Noricum", "Norvegia", "Numidia",
    "Palaestina", "Pannonia", "Parthia", "Phoenicia", "Pontus", "Raetia", "Ruthenia", "Sarmatia",
    "Scandinavia", "Scotia", "Seres", "Sicilia", "Silesia", "Suecia", "Syria", "Scythia", "Scythia Minor",
    "Taprobane", "Tarraconensis", "Thracia", "Tingitania", "Tripolitana", "Rome",
};

// Builds a std::string from the chosen literal, so the caller owns a copy and the table stays
// untouched. The second argument is count itself, one past the last index, so this relies on
// randomRange leaving its upper bound out: for the five coward insults the arguments are 0 and 5
// and the valid indexes 0 to 4. An empty list has no valid index, so a new table needs at least
// one entry. Nothing is remembered between calls, and the same entry can come twice running.
std::string draw(const WordList& list) { return list.words[util.randomRange(0, list.count)]; }
} // namespace

// A const at namespace scope is normally private to its source file. These lists are visible
// elsewhere because the header included above declares them extern first. They must name the
// arrays themselves, since std::size reads the length from the array type and would not compile on
// a pointer. Address and length are both compile-time constants, so the lists are filled before
// any start-up code runs and other files may use them in their own initialisers.
const WordList appealTextsList{appealTexts, static_cast<int>(std::size(appealTexts))};
const WordList deathDescriptionsList{deathDescriptions, static_cast<int>(std::size(deathDescriptions))};
const WordList cowardInsultsList{cowardInsults, static_cast<int>(std::size(cowardInsults))};
const WordList replayShareTitlesList{replayShareTitles, static_cast<int>(std::size(replayShareTitles))};
const WordList romanNominaList{romanNomina, static_cast<int>(std::size(romanNomina))};
const WordList cognominaList{cognomina, static_cast<int>(std::size(cognomina))};
const WordList epithetsList{epithets, static_cast<int>(std::size(epithets))};
const WordList backstoryOpeningsList{backstoryOpenings, static_cast<int>(std::size(backstoryOpenings))};
const WordList backstoryHearsayList{backstoryHearsay, static_cast<int>(std::size(backstoryHearsay))};
const WordList backstoryDeedsList{backstoryDeeds, static_cast<int>(std::size(backstoryDeeds))};
const WordList backstoryOwnersList{backstoryOwners, static_cast<int>(std::size(backstoryOwners))};
const WordList backstoryPartsList{backstoryParts, static_cast<int>(std::size(backstoryParts))};
const WordList backstoryMannersList{backstoryManners, static_cast<int>(std::size(backstoryManners))};
const WordList backstoryOccasionsList{backstoryOccasions, static_cast<int>(std::size(backstoryOccasions))};
const WordList femaleNamesList{femaleNames, static_cast<int>(std::size(femaleNames))};
const WordList femaleCognominaList{femaleCognomina, static_cast<int>(std::size(femaleCognomina))};
const WordList provincesList{provinces, static_cast<int>(std::size(provinces))};

// Each generator only names its list and leaves the choice to draw, so a change to how entries are
// picked belongs in draw and reaches them all.
std::string randomAppealText() { return draw(appealTextsList); }
std::string randomDeathDescription() { return draw(deathDescriptionsList); }
std::string randomCowardInsult() { return draw(cowardInsultsList); }
// The title comes back with its %20 codes still in place; nothing here decodes them.
std::string randomReplayShareTitle() { return draw(replayShareTitlesList); }
// The two halves of a man's name come from separate calls, so a caller can keep this one and
// redraw the cognomen alone.
std::string randomRomanNomen() { return draw(romanNominaList); }
std::string randomCognomen() { return draw(cognominaList); }
std::string randomEpithet() { return draw(epithetsList); }
// Seven independent draws, from this one to randomBackstoryOccasion, supply one story. With the
// repeated "off" counted once, they allow 8 x 9 x 11 x 13 x 13 x 11 x 11 = 16,195,608 different
// sentences. Each call draws afresh, so a story that is to be shown again has to be stored by the
// caller.
std::string randomBackstoryOpening() { return draw(backstoryOpeningsList); }
std::string randomBackstoryHearsay() { return draw(backstoryHearsayList); }
std::string randomBackstoryDeed() { return draw(backstoryDeedsList); }
std::string randomBackstoryOwner() { return draw(backstoryOwnersList); }
std::string randomBackstoryPart() { return draw(backstoryPartsList); }
std::string randomBackstoryManner() { return draw(backstoryMannersList); }
std::string randomBackstoryOccasion() { return draw(backstoryOccasionsList); }
// No generator takes the sex of the person as an argument. The caller decides, by pairing this
// call with randomFemaleCognomen or randomRomanNomen with randomCognomen.
std::string randomFemaleName() { return draw(femaleNamesList); }
std::string randomFemaleCognomen() { return draw(femaleCognominaList); }
std::string randomProvince() { return draw(provincesList); }

namespace {
// Both bars are read against the same bounds: ten steps of 0.1 either side of
// zero, compared in double precision as the floats are widened.
const double lowerBounds[] = {-0.9, -0.8, -0.7, -0.6, -0.5, -0.4, -0.3, -0.2, -0.1};
// Both arrays must stay in rising order, because bandWord stops at the first bound the value does
// not exceed, and a bound out of order would leave a band that is never reached. Each has nine
// entries, a length the loops below repeat as a plain 9, so a change of length has to be made in
// both places.
const double upperBounds[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

template <size_t N> std::string bandWord(float value, const char* const (&words)[N], bool topRowAtOne) {
    // Widening is exact, so a float keeps its own rounding when it meets the double bounds. 0.1f
    // is slightly more than 0.1 and falls into the next band, words[12], while 0.9f is slightly
    // less than 0.9 and stays in words[19]. With float bounds, 0.1f would equal its bound and give
    // words[11] instead.
    const double t = value;
    // Every comparison with NaN is false, so without this test it would fall through to the last
    // lines and be given the highest word of the table.
    if (std::isnan(t)) return "";
    // Takes everything from -1 down, minus infinity included, so callers need not clamp the value
    // first.
    if (t <= -1.0) return words[0];
    // The value is above -1 here, so index 1 covers the band from there up to and including -0.9;
    // -0.95 gives words[1]. The loop fills indexes 1 to 9.
    for (int i = 0; i < 9; ++i)
        if (t <= lowerBounds[i]) return words[1 + i];
    // Catches values between -0.1 and zero. Zero itself, and negative zero, which compares equal
    // to it, go on to the next loop and give words[11].
    if (t < 0.0) return words[10];
    // Values below zero have used indexes 0 to 10, so this half starts at 11 and ends at 19.
    for (int i = 0; i < 9; ++i)
        if (t <= upperBounds[i]) return words[11 + i];
    // What is left lies above 0.9. When topRowAtOne is false this band has no upper limit, so
    // 0.95, 1.0 and infinity all give words[20]. When it is true the band stops just short of 1.
    if (!topRowAtOne || t < 1.0) return words[20];
    // Reached only with topRowAtOne true and a value of 1 or more, which makes this the one read
    // that needs a 22nd entry.
    return words[21];
}

// The position of a word is its band, from worst mood to best, so inserting or removing one moves
// every later word to another band. Neutral sits at index 11 and therefore answers for zero and
// for values up to 0.1.
const char* const moodWords[] = {"Blind Rage", "Livid",     "Vengeful",   "Angry",     "Irritated", "Annoyed",
                                 "Upset",      "Agitated",  "Displeased", "Concerned", "Disquieted", "Neutral",
                                 "Satisfied",  "Content",   "Agreeable",  "Encouraged", "Pleased",  "Happy",
                                 "Impressed",  "Proud",     "Blissful",   "Overjoyed"};
// Runs from the most exposed agent to the least, by position as in moodWords. It has 21 entries,
// one fewer than moodWords, because values of 1 and above have no word of their own. "A Man" is at
// index 11 and is the word for zero.
const char* const notorietyWords[] = {"Bumbling Fool of Your Employ",
                                      "Obviously Your Agent",
                                      "Seen Doing Your Bidding",
                                      "Known Associate of Yours",
                                      "A Known Killer",
                                      "Wanted for Crimes",
                                      "A Known Spy",
                                      "Person of Interest",
                                      "Recognized if Seen Again",
                                      "A Man of a Certain Race",
                                      "A Man of a Certain Height and Build",
                                      "A Man",
                                      "A Stranger",
                                      "Faceless",
                                      "Dark Figure",
                                      "Shadow",
                                      "Swift Fog",
                                      "Blink of the Eye",
                                      "Flash of Light",
                                      "Apparition",
                                      "Invisible"};
} // namespace

// Passing true depends on moodWords having an entry at index 21: 0.95 gives Blissful and 1.0 gives
// Overjoyed.
std::string temperamentMoodWord(float t) { return bandWord(t, moodWords, true); }
// The flag has to stay false, because notorietyWords ends at index 20 and a value of 1 would
// otherwise read past it. Here 0.95 and 1.0 both give Invisible.
std::string agentNotorietyWord(float t) { return bandWord(t, notorietyWords, false); }

// Counting up from 0 turns clockwise on the screen: down, left, up, right. The number is not
// wrapped, so 4 gives an empty string and not Down; a caller that adds turns has to bring the
// result back to 0 to 3 first.
std::string directionName(int direction) {
    switch (direction) {
    // Gives -1 a text of its own, which sets it apart from the other values outside 0 to 3.
    case -1: return "-1!";
    case 0: return "Down";
    case 1: return "Left";
    case 2: return "Up";
    case 3: return "Right";
    default: return "";
    }
}
// clang-format on
