// java/proguard-rules.pro against the library's table of host methods: a method the library
// finds by name without a rule would be renamed away in a minified release, and a rule without
// a method keeps what nothing uses.
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "HostMethodTable.h"
#include "engine/services/HostBridgeRecorder.h"

namespace pelindra::testing {
namespace {

using Method = std::tuple<std::string, std::string, std::string>;  // class, name, signature

// A Java type as a JNI descriptor: "java.lang.String" is "Ljava/lang/String;".
std::string descriptor(std::string type) {
    // Looked up after the array brackets are stripped, so "float[]" finds "float" and gives "[F".
    static const std::map<std::string, std::string> primitive = {
        {"void", "V"}, {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},  {"short", "S"},
        {"int", "I"},  {"long", "J"},    {"float", "F"}, {"double", "D"}};
    std::string dims;
    // Each trailing pair of brackets becomes one leading '[', so "int[][]" gives "[[I". The size
    // test keeps a bare "[]" from shrinking to an empty name.
    while (type.size() > 2 && type.ends_with("[]")) {
        dims += '[';
        type.resize(type.size() - 2);
    }
    const auto p = primitive.find(type);
    if (p != primitive.end()) return dims + p->second;
    std::replace(type.begin(), type.end(), '.', '/');
    return dims + "L" + type + ";";
}

// Every "static RET name(ARGS);" member of every "-keep class NAME { ... }" block.
std::set<Method> keptMethods(const std::string& rules) {
    std::set<Method> kept;
    // The body ends at the first closing brace, and the class name admits no wildcard, so a rule
    // written for a pattern of classes yields nothing here.
    const std::regex block(R"(-keep class ([\w.$]+) \{([^}]*)\})");
    // The type must follow "static" directly. A line such as "native <methods>;" does not match
    // and is looked for separately in the rules text.
    const std::regex member(R"(static ([\w.$\[\]]+) (\w+)\(([^)]*)\);)");
    for (std::sregex_iterator b(rules.begin(), rules.end(), block), end; b != end; ++b) {
        std::string cls = (*b)[1];
        std::replace(cls.begin(), cls.end(), '.', '/');
        // The inner iterator keeps pointers into this string, so it needs a named copy that lives
        // as long as the loop.
        const std::string body = (*b)[2];
        for (std::sregex_iterator m(body.begin(), body.end(), member); m != end; ++m) {
            std::string signature = "(";
            std::stringstream args((*m)[3].str());
            // An empty argument list yields no pieces and leaves "()". In "java.lang.String,
            // boolean" the second piece is " boolean", whose leading space must go before the type
            // is looked up.
            for (std::string arg; std::getline(args, arg, ',');) {
                arg.erase(0, arg.find_first_not_of(' '));
                if (!arg.empty()) signature += descriptor(arg);
            }
            signature += ")" + descriptor((*m)[1]);
            kept.emplace(cls, (*m)[2], signature);
        }
    }
    return kept;
}

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that.
std::string readRules() {
    std::ifstream in(PELINDRA_KEEP_RULES);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the same tuples as keptMethods, with slashes in the class names, so the two sets can be
// compared directly.
std::set<Method> table() {
    std::set<Method> out;
    for (const engine::HostMethod& m : hostMethodTable())
        out.emplace(m.className, m.name, m.signature);
    return out;
}

// Checks the parser on a small text of its own: an object, a primitive and an array as arguments,
// an empty argument list, and an object as return type.
TEST(KeepRules, TypesReadAsJniDescriptors) {
    const std::set<Method> kept = keptMethods(
        "-keep class a.B {\n  public static void f(java.lang.String, boolean, float[]);\n"
        "  public static java.lang.Object g();\n}\n");
    EXPECT_EQ(kept, (std::set<Method>{{"a/B", "f", "(Ljava/lang/String;Z[F)V"},
                                      {"a/B", "g", "()Ljava/lang/Object;"}}));
}

TEST(KeepRules, KeepExactlyTheMethodsTheLibraryLooksUp) {
    const std::string rules = readRules();
    // Stops here when the rules could not be read, instead of reporting each method in the table
    // as lacking a rule.
    ASSERT_FALSE(rules.empty()) << PELINDRA_KEEP_RULES;
    const std::set<Method> kept = keptMethods(rules);
    const std::set<Method> looked = table();
    for (const Method& m : looked)
        EXPECT_TRUE(kept.count(m))
            << "no keep rule for " << std::get<0>(m) << "." << std::get<1>(m) << std::get<2>(m);
    // The two directions are walked separately so that a failure names the method and says which
    // side lacks it.
    for (const Method& m : kept)
        EXPECT_TRUE(looked.count(m))
            << "a rule keeps what the library never looks up: " << std::get<0>(m) << "."
            << std::get<1>(m) << std::get<2>(m);
    // The natives are bound by their names too.
    EXPECT_NE(rules.find("native <methods>;"), std::string::npos);
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name and
// KeepRules needs no game.
class HostMethodTable : public GameFixture {};

// Compares the table with calls really made, where the test above compares it with the rules.
// Together they tie a scene's call to a keep rule.
TEST_F(HostMethodTable, EveryCallTheScenesMakeIsInTheTable) {
    boot();
    const std::set<Method> looked = table();
    for (const char* scene : {"SplashActivity", "HelloWorld", "Level_selection", "Loading_screen",
                              "MakeOver", "MakeUp", "Dressup", "hair_sallon"}) {
        game().hostCalls().clear();
        ASSERT_TRUE(game().openScene(scene));
        game().frames(2);
        // The back key is pressed as well, so the calls it causes are checked along with those
        // made on opening.
        game().back();
        game().frames(2);
        // An empty record would let the loop below pass without checking anything.
        ASSERT_FALSE(game().hostCalls().calls().empty()) << scene;
        for (const engine::HostCall& call : game().hostCalls().calls())
            EXPECT_TRUE(looked.count({call.className, call.methodName, call.signature}))
                << scene << ": " << call.className << "." << call.methodName << call.signature;
    }
}

}  // namespace
}  // namespace pelindra::testing
