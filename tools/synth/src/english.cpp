/*
 * Holds the English vocabulary as fixed arrays and derives plurals, third persons and -ing forms
 * from the spelling of a word's ending. The accessors hand out views of the arrays, and callers
 * refer to a word by its index in one of them, so the order of a list is part of what a given seed
 * produces. third_person() handles three verbs itself and leaves the rest to plural(), because
 * nouns and verbs take -s, -es and -ies by the same spelling rules. The functions keep no state
 * and can be called in any order.
 */
#include "english.h"

#include <array>

namespace qm::synthetic::english {

namespace {

// Each list runs roughly from the most used word to the least used.
constexpr std::array<std::string_view, 320> kNouns = {
    "person", "thing", "place", "time", "way", "part", "kind", "water", "house", "man",
    "woman", "child", "hand", "head", "work", "day", "year", "land", "tree", "stone",
    "wood", "fish", "bird", "dog", "horse", "cow", "animal", "plant", "flower", "grass",
    "river", "lake", "sea", "island", "forest", "field", "road", "city", "village", "town",
    "country", "state", "people", "family", "mother", "father", "son", "daughter", "brother", "sister",
    "friend", "king", "master", "servant", "worker", "farmer", "soldier", "teacher", "doctor", "priest",
    "book", "letter", "word", "name", "language", "song", "story", "picture", "game", "music",
    "food", "bread", "meat", "milk", "butter", "salt", "sugar", "berry", "apple", "potato",
    "door", "window", "wall", "roof", "floor", "room", "kitchen", "table", "chair", "bed",
    "knife", "tool", "rope", "net", "boat", "ship", "car", "wheel", "cart", "sledge",
    "fire", "light", "sun", "moon", "star", "sky", "wind", "rain", "snow", "ice",
    "winter", "summer", "spring", "autumn", "morning", "evening", "night", "hour", "week", "month",
    "body", "heart", "blood", "bone", "skin", "hair", "eye", "ear", "mouth", "tooth",
    "tongue", "nose", "neck", "back", "leg", "foot", "arm", "finger", "shoulder", "belly",
    "money", "price", "trade", "shop", "market", "bank", "debt", "tax", "law", "court",
    "war", "peace", "army", "weapon", "gun", "sword", "arrow", "shield", "battle", "enemy",
    "church", "god", "spirit", "soul", "dream", "thought", "mind", "idea", "reason", "question",
    "answer", "problem", "matter", "case", "fact", "truth", "lie", "joy", "fear", "anger",
    "love", "hate", "hope", "sorrow", "shame", "pride", "power", "strength", "force", "weight",
    "size", "shape", "colour", "sound", "voice", "noise", "smell", "taste", "touch", "sight",
    "iron", "gold", "silver", "copper", "glass", "paper", "cloth", "wool", "leather", "clay",
    "oil", "coal", "sand", "earth", "mud", "dust", "smoke", "steam", "air", "gas",
    "hill", "mountain", "valley", "swamp", "bog", "shore", "bay", "stream", "spring water", "well",
    "cloud", "storm", "thunder", "frost", "fog", "shadow", "edge", "corner", "end", "middle",
    "top", "bottom", "side", "line", "point", "circle", "hole", "gap", "crack", "piece",
    "group", "crowd", "team", "club", "society", "company", "office", "school", "class", "lesson",
    "machine", "engine", "device", "instrument", "vessel", "container", "box", "bag", "basket", "bottle",
    "cup", "plate", "bowl", "pot", "pan", "spoon", "fork", "oven", "stove", "chimney",
    "coat", "shirt", "dress", "shoe", "boot", "hat", "glove", "belt", "button", "pocket",
    "nest", "egg", "feather", "wing", "tail", "horn", "claw", "fur", "hide", "paw",
    "bear", "wolf", "fox", "hare", "elk", "reindeer", "squirrel", "mouse", "owl", "crow",
    "pike", "perch", "salmon", "trout", "herring", "seal", "whale", "frog", "snake", "insect"};

// The array sizes here are written out by hand. Too many words for a size do not compile, but too
// few do: the rest of the array would be empty views, which a draw over the whole size could pick.
// Change the number together with the list.
constexpr std::array<std::string_view, 160> kVerbs = {
    "make", "do", "go", "come", "take", "give", "see", "say", "get", "put",
    "have", "know", "think", "want", "use", "find", "tell", "ask", "work", "feel",
    "leave", "call", "keep", "hold", "bring", "begin", "turn", "show", "hear", "play",
    "run", "move", "live", "believe", "happen", "write", "sit", "stand", "lose", "pay",
    "meet", "learn", "change", "lead", "understand", "watch", "follow", "stop", "speak", "read",
    "spend", "grow", "open", "walk", "win", "teach", "offer", "remember", "consider", "appear",
    "buy", "serve", "die", "send", "build", "stay", "fall", "cut", "reach", "kill",
    "raise", "pass", "sell", "decide", "return", "explain", "hope", "carry", "break", "receive",
    "agree", "support", "hit", "produce", "eat", "cover", "catch", "draw", "choose", "wear",
    "fish", "hunt", "sing", "dance", "swim", "fly", "sleep", "wake", "drink", "cook",
    "wash", "clean", "dig", "plough", "sow", "reap", "milk", "burn", "freeze", "melt",
    "shine", "shout", "laugh", "cry", "weep", "smile", "kiss", "bite", "chew", "swallow",
    "throw", "push", "pull", "lift", "drop", "shake", "bend", "tie", "sew", "weave",
    "knit", "paint", "carve", "hammer", "row", "sail", "ride", "drive", "climb", "jump",
    "crawl", "hide", "seek", "steal", "rob", "lie", "pray", "bless", "curse", "forgive",
    "fight", "defend", "attack", "guard", "rule", "obey", "marry", "bury", "heal", "rest"};

// Some words, such as "clean" and "open", stand among the verbs too. That does no harm, since an
// index has a meaning only together with the list it was drawn for.
constexpr std::array<std::string_view, 160> kAdjectives = {
    "good", "new", "old", "great", "big", "small", "long", "short", "high", "low",
    "young", "little", "large", "bad", "right", "wrong", "true", "false", "full", "empty",
    "hot", "cold", "warm", "cool", "wet", "dry", "hard", "soft", "heavy", "light",
    "dark", "bright", "black", "white", "red", "green", "blue", "yellow", "brown", "grey",
    "strong", "weak", "rich", "poor", "fast", "slow", "quick", "easy", "difficult", "simple",
    "clean", "dirty", "sweet", "sour", "bitter", "salty", "fresh", "rotten", "raw", "ripe",
    "happy", "sad", "angry", "glad", "proud", "ashamed", "afraid", "brave", "shy", "lazy",
    "wise", "stupid", "clever", "foolish", "kind", "cruel", "gentle", "rough", "smooth", "sharp",
    "blunt", "thick", "thin", "fat", "lean", "wide", "narrow", "deep", "shallow", "round",
    "flat", "straight", "crooked", "loose", "tight", "open", "closed", "near", "far", "early",
    "late", "quiet", "loud", "calm", "wild", "tame", "free", "busy", "holy", "evil",
    "beautiful", "ugly", "pretty", "plain", "common", "rare", "strange", "familiar", "foreign", "native",
    "public", "private", "secret", "certain", "possible", "necessary", "important", "useful", "useless", "dangerous",
    "safe", "healthy", "sick", "tired", "hungry", "thirsty", "drunk", "sober", "alive", "dead",
    "naked", "blind", "deaf", "dumb", "lame", "bald", "hairy", "woody", "stony", "sandy",
    "muddy", "snowy", "icy", "windy", "rainy", "sunny", "cloudy", "foggy", "frosty", "stormy"};

// Some labels, such as "music" and "law", are also nouns above; the lists are independent, so a
// change to one need not be carried over to the other.
constexpr std::array<std::string_view, 48> kLabels = {
    "transitive", "intransitive", "colloquial", "figuratively", "dialectal", "slang", "archaic",
    "informal", "formal", "rare", "dated", "obsolete", "poetic", "humorous", "derogatory", "chiefly plural",
    "botany", "zoology", "anatomy", "music", "law", "medicine", "chemistry", "physics", "mathematics",
    "grammar", "linguistics", "military", "nautical", "religion", "sports", "computing", "economics",
    "geology", "meteorology", "agriculture", "cooking", "mythology", "ornithology", "ichthyology",
    "entomology", "mycology", "biology", "technology", "architecture", "politics", "history", "astronomy"};

// Entries are whole phrases with their article, unlike the nouns, which stand bare. They need no
// further inflection or article to be read as a meaning.
constexpr std::array<std::string_view, 16> kPlaces = {
    "a village in Finland",      "a municipality of Finland", "a town in Finland",  "a lake in Finland",
    "a river in Finland",        "a surname",                 "a male given name",  "a female given name",
    "a district of Helsinki",    "a village in Karelia",      "an island in Finland", "a hill in Lapland",
    "a parish in Finland",       "a habitational surname",    "a farm name",        "a bay in Finland"};

// Knows lower-case ASCII letters only, and counts y as a consonant; plural() and gerund()
// therefore test for y themselves where it matters.
bool vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

}  // namespace

// The arrays have static storage and their elements view string literals, so these spans and the
// words in them stay valid for the whole run, and nothing is copied.
std::span<const std::string_view> nouns() { return kNouns; }
std::span<const std::string_view> verbs() { return kVerbs; }
std::span<const std::string_view> adjectives() { return kAdjectives; }
std::span<const std::string_view> labels() { return kLabels; }
std::span<const std::string_view> places() { return kPlaces; }

// Goes by the last letters alone, so a phrase such as "spring water" is inflected on its last
// word. "box" gives "boxes" and "church" gives "churches".
std::string plural(std::string_view noun) {
  std::string s(noun);
  if (s.ends_with("s") || s.ends_with("sh") || s.ends_with("ch") || s.ends_with("x")) return s + "es";
  // A y after a consonant turns into -ies, so "berry" gives "berries", while "day" has a vowel
  // before the y and falls through to "days". The size test comes first because the letter before
  // the last is read next.
  if (s.size() > 1 && s.back() == 'y' && !vowel(s[s.size() - 2])) return s.substr(0, s.size() - 1) + "ies";
  return s + "s";
}

// Verbs take the same endings as nouns: "wash" gives "washes" and "carry" gives "carries". The
// verbs caught here are those that the rule would get wrong, with "haves", "dos" and "gos".
std::string third_person(std::string_view verb) {
  if (verb == "have") return "has";
  if (verb == "do" || verb == "go") return std::string(verb) + "es";
  return plural(verb);
}

std::string gerund(std::string_view verb) {
  std::string s(verb);
  // These must be caught before the next step, which would drop only the e and leave "liing" and
  // "diing".
  if (s == "lie" || s == "die") return s.substr(0, 1) + "ying";
  // A final e is dropped, so "make" gives "making", but a double e stays, as in "seeing". The
  // doubling below hangs on the else: "mak" without its e also ends in consonant, vowel, consonant
  // and would otherwise become "makking". Final w and y are not doubled, which keeps "rowing" and
  // "buying" right.
  if (s.size() > 2 && s.back() == 'e' && s[s.size() - 2] != 'e') s.pop_back();
  else if (s.size() >= 3 && !vowel(s.back()) && s.back() != 'w' && s.back() != 'y' && vowel(s[s.size() - 2]) &&
           !vowel(s[s.size() - 3]) && s.size() <= 4)
    s += s.back();  // "run" -> "running"
  return s + "ing";
}

}  // namespace qm::synthetic::english
