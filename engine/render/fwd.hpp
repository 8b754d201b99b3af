#pragma once

// Forward declarations of the rendering module, for headers that only pass pointers.
namespace Engine {

struct Pixel;
struct PixelRect;
struct RenderTarget;
struct Vertex;
struct Mesh;
struct Shader;
struct ShaderPass;
struct FragmentSpan;
struct ShaderVector;
struct SpriteRect;
struct SpriteBorder;
struct TextSettings;
struct TextRun;
struct TextStyle;
struct TextImage;
struct WindowEvent;
class Texture;
class Texture2D;
class RenderTexture;
class Sprite;
class Material;
class ShaderRegistry;
class FontLibrary;
class GlyphCache;
class TextRasterizer;
class Renderer;
class NullRenderer;
class SoftwareRenderer;
class WindowRenderer;

}  // namespace Engine
