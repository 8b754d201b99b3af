/*
 * Checks how graphics become pixels and how their fields are set from JSON, copied and written
 * back. Small Graphic subclasses build meshes that are unusual, failing or disruptive, and the
 * tests read pixels after a Step to see what was drawn. A shader registered for the test shows
 * that materials can work in canvas units. The later tests skip drawing: they find components and
 * fields by name, as a template does, feed them JSON and compare the results.
 */
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFieldTraits.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};

// A disc built as a triangle fan, the way an avatar's round image builds its mesh.
class FanDisc final : public Graphic {
public:
    // A new value shows only after SetVerticesDirty, because the mesh is not rebuilt by the change
    // itself.
    int segments = 24;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        const Rect r = rectTransform()->rect();
        const float radius = r.width / 2;
        const Vector2 c = r.center();
        // The centre is vertex 0, so the rim vertices take indices 1 to segments.
        vh.AddVert({c.x, c.y, 0}, VertexColor(), {0.5f, 0.5f});
        for (int k = 0; k < segments; ++k) {
            // The angle starts at 0, which puts the first rim vertex at the right edge, and goes
            // round evenly.
            const float a =
                2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
            vh.AddVert({c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0}, VertexColor(), {0, 0});
        }
        for (int i = 1; i <= segments; ++i) {
            // The modulo closes the fan: with 24 segments, i = 23 gives 0, 23, 24 and i = 24 gives
            // 0, 24, 1. Without it the last triangle would ask for a vertex 25 that does not
            // exist.
            vh.AddTriangle(0, i, i % segments + 1);
        }
    }
};

class GraphicTest : public UiTest {};

class BrokenMesh final : public Graphic {
protected:
    void OnPopulateMesh(VertexHelper&) override { throw std::runtime_error("mesh data missing"); }
};

TEST_F(GraphicTest, CustomMeshesDrawWhatTheyBuild) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Avatar", canvas->transform(), {0, 0}, {300, 300});
    auto* disc = rt->sceneObject()->AddComponent<FanDisc>();
    disc->SetColor({0, 0, 1, 1});
    Step();
    EXPECT_EQ(PixelAtReference(0, 0), (Pixel{0, 0, 255, 255}));
    // Inside the radius of 150, and one of the 24 rim vertices lies exactly at the top.
    EXPECT_EQ(PixelAtReference(0, 140), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAtReference(140, 140), kBlack);  // the rect's corner is outside the disc
    // The highest corner is now at 150 * sin(120 degrees), about 130 and off to the left, so 140
    // is clear of the triangle.
    disc->segments = 3;                             // a triangle: no longer reaches the top
    disc->SetVerticesDirty();
    Step();
    EXPECT_EQ(PixelAtReference(0, 140), kBlack);
}

TEST_F(GraphicTest, ABrokenGraphicIsLeftOutAndReportedOnceWhileTheRestDraws) {
    std::vector<std::string> errors;
    ScopedConnection listen = Log::AddListener([&](const LogMessage& m) {
        // Only errors are collected, so other log messages do not upset the count.
        if (m.type == LogType::Error) {
            errors.push_back(m.message);
        }
    });
    Canvas* canvas = MakeCanvas();
    MakeRect("Broken", canvas->transform(), {0, 0}, {200, 200})->sceneObject()->AddComponent<BrokenMesh>();
    MakeImage("Fine", canvas->transform(), {0, 300}, {100, 100}, Color::Red());
    // Three frames give the failing mesh several chances to be reported; one message is expected
    // for all of them.
    Step(3);
    EXPECT_EQ(PixelAtReference(0, 300), (Pixel{255, 0, 0, 255}));
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the object as well as the exception's own text, so that the faulty
    // graphic can be found.
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
    EXPECT_NE(errors[0].find("mesh data missing"), std::string::npos);
}

// Destroys another graphic while its own mesh is built (during the draw walk).
class Destroyer final : public Graphic {
public:
    // Get yields null once the object is gone, so a later rebuild does not try to destroy it
    // again.
    Ref<SceneObject> victim;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        if (SceneObject* v = victim.Get()) {
            DestroyImmediate(v);
        }
        // The base mesh is still built, so the destroyer itself remains visible.
        Graphic::OnPopulateMesh(vh);
    }
};

TEST_F(GraphicTest, AGraphicDestroyedDuringTheDrawWalkIsSkipped) {
    Canvas* canvas = MakeCanvas();
    // Made first and therefore drawn first, so the victim is still ahead in the walk when it is
    // destroyed.
    auto* destroyer = MakeRect("Destroyer", canvas->transform(), {0, 0}, {100, 100})
                          ->sceneObject()
                          ->AddComponent<Destroyer>();
    Image* victim = MakeImage("Victim", canvas->transform(), {0, 300}, {100, 100}, Color::Red());
    destroyer->victim = victim->sceneObject();
    Step();
    // Black is the empty background: the victim leaves no pixels behind.
    EXPECT_EQ(PixelAtReference(0, 300), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(PixelAtReference(0, 0), (Pixel{255, 255, 255, 255}));
}

// A darkening overlay with a round hole at "_Center" of radius "_Slider", both in the
// canvas's units, as a spotlight guide would use.
void RegisterHoleShader() {
    // The ids are looked up once and captured by value, which spares the shader a search by name
    // for each span.
    const int center = Material::PropertyToID("_Center");
    const int slider = Material::PropertyToID("_Slider");
    ShaderRegistry::Register("Test/GuideHole", [center, slider](const FragmentSpan& span, Pixel* out) {
        const ShaderVector c = span.material->GetVector(center);
        const float r = span.material->GetFloat(slider);
        for (int i = 0; i < span.count; ++i) {
            // The span gives the local position of its first pixel and the step to the next, so
            // pixel i lies i steps further on.
            const float x = span.localX + span.dLocalX * static_cast<float>(i);
            const float y = span.localY + span.dLocalY * static_cast<float>(i);
            const bool inHole = std::hypot(x - c.x, y - c.y) < r;
            // Black with alpha 0 leaves the picture alone; alpha 110 of 255 darkens it, so white
            // becomes about 255 - 110 = 145.
            out[i] = {0, 0, 0, static_cast<uint8_t>(inHole ? 0 : 110)};
        }
    });
}

TEST_F(GraphicTest, AMaterialWithARegisteredShaderCutsAHoleInCanvasUnits) {
    RegisterHoleShader();
    Canvas* canvas = MakeCanvas();
    MakeImage("Page", canvas->transform(), {0, 0}, {720, 1280}, Color::White());
    // Made after the page, so it lies on top and is blended over the white.
    Image* mask = MakeImage("Mask", canvas->transform(), {0, 0}, {720, 1280}, Color::White());
    auto material = std::make_shared<Material>("Test/GuideHole");
    material->SetVector("_Center", {200, -300, 0, 0});
    material->SetFloat("_Slider", 100);
    mask->SetMaterial(material);
    Step();
    EXPECT_EQ(PixelAtReference(200, -300), (Pixel{255, 255, 255, 255}));  // in the hole
    EXPECT_NEAR(PixelAtReference(-200, 300).r, 255 - 110, 2);             // darkened
    // 120 units above the hole's centre, where the radius is 100. The tolerance of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(PixelAtReference(200, -180).r, 255 - 110, 2);             // just outside
    // The registry is shared by the whole process, so the test's shader is taken out again.
    ShaderRegistry::Unregister("Test/GuideHole");
}

class NullReader final : public FieldReader {
public:
    // Meant for plain values: an object reference fails loudly, while an asset just comes back as
    // null.
    SceneObject* ResolveObject(const std::string& path) override { throw FieldError("no object " + path); }
    std::shared_ptr<void> ResolveAsset(const std::string&, std::type_index) override { return nullptr; }
};

// Looks up the component type and each field by its registered name, then lets the field's binder
// read the JSON into the component. A failed ASSERT leaves only this helper, not the calling test,
// and it compiles only because the helper returns void.
void Bind(Component& c, const char* type, const Json& fields) {
    const ComponentType* t = ComponentRegistry::Instance().Find(type);
    ASSERT_NE(t, nullptr) << type;
    NullReader reader;
    for (const auto& [name, value] : fields.items()) {
        const FieldBinder* f = t->FindField(name);
        ASSERT_NE(f, nullptr) << type << "." << name;
        f->Read(c, value, reader);
    }
}

TEST_F(GraphicTest, TemplatesSetUiFieldsByNameAndCopiesKeepThem) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", canvas->transform(), {0, 0}, {300, 200});
    auto* image = rt->sceneObject()->AddComponent<Image>();
    Bind(*image, "Image",
         Json::parse(R"({"color": "#FF8000FF", "shape": "RoundedRectangle", "cornerRadius": 24,
        "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5, "raycastTarget": false,
        "useGradient": true, "gradientTop": "#FFFFFFFF", "gradientBottom": "#808080FF"})"));
    EXPECT_EQ(image->shape(), ShapeKind::RoundedRectangle);
    EXPECT_FLOAT_EQ(image->m_cornerRadius, 24);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // clamped by the setter
    EXPECT_FALSE(image->raycastTarget());
    // Hex 80 is 128, so green is 128 / 255, slightly more than a half.
    EXPECT_FLOAT_EQ(image->color().g, 128.0f / 255.0f);
    RectTransform* label = MakeRect("Label", rt, {0, 0}, {300, 60});
    auto* text = label->sceneObject()->AddComponent<Text>();
    Bind(*text, "Text", Json::parse(R"({"text": "<color=yellow>3</color>元", "fontSize": 36,
        "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "bestFit": true})"));
    // The markup stays in the stored text.
    EXPECT_EQ(text->text(), "<color=yellow>3</color>元");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    auto* button = rt->sceneObject()->AddComponent<Button>();
    // Only some of the colours are given; hex 10 in the pressed colour makes red 16 / 255.
    Bind(*button, "Button", Json::parse(R"({"interactable": false, "transition": "None",
        "colors": {"pressedColor": "#102030FF", "fadeDuration": 0}})"));
    EXPECT_FALSE(button->interactable());
    EXPECT_FLOAT_EQ(button->m_colors.pressedColor.r, 16.0f / 255.0f);

    // The label is a child of the panel, so finding its text below the copy shows that children
    // are copied as well.
    SceneObject* copy = Instantiate(rt->sceneObject(), canvas->transform());
    auto* copiedImage = copy->GetComponent<Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_EQ(copiedImage->shape(), ShapeKind::RoundedRectangle);
    EXPECT_FLOAT_EQ(copiedImage->m_cornerRadius, 24);
    auto* copiedText = copy->GetComponentInChildren<Text>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->fontSize(), 36);
    const Button* copiedButton = copy->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_FALSE(copiedButton->interactable());
}

TEST_F(GraphicTest, CurveFieldsReadKeyListsAndWriteFullKeys) {
    // A curve holds no references to objects or assets, so empty strings are enough here.
    class NullWriter final : public FieldWriter {
    public:
        std::string PathOf(const SceneObject*) override { return {}; }
        std::string AddressOf(const void*) override { return {}; }
    };
    NullReader reader;
    AnimationCurve curve;
    // Shows the three accepted forms of a key: time and value, the same with in and out tangents,
    // and an object with named parts.
    FieldTraits<AnimationCurve>::Read(Json::parse(R"([[0, 0], [0.5, 1, 2, -2], {"time": 1, "value": 0.25}])"),
                                      curve, reader);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, -2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.25f);
    NullWriter writer;
    Json written;
    FieldTraits<AnimationCurve>::Write(curve, written, writer);
    // Keys are written as four numbers whichever form they were read from, and tangents that were
    // left out come back as 0.
    EXPECT_EQ(written, Json::parse("[[0, 0, 0, 0], [0.5, 1, 2, -2], [1, 0.25, 0, 0]]"));
    // A lone object without a value, a key with only a time, and a value that is not a number all
    // have to be refused.
    for (const char* bad : {R"({"time": 0})", "[[0]]", R"([[0, "one"]])"}) {
        EXPECT_THROW(FieldTraits<AnimationCurve>::Read(Json::parse(bad), curve, reader), FieldError) << bad;
    }
}

}  // namespace
}  // namespace UiTests
