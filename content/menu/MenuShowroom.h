#pragma once
// The 3D decoration of the main screen: the police car turning slowly on a
// lit platform with an officer standing beside it, filmed by its own camera
// into a picture that a UI image shows between the backdrop and the
// buttons. Returns that image's object (hiding it hides the whole set).
namespace eng {
class GameObject;
}

namespace content {
eng::GameObject* buildMenuShowroom(eng::GameObject* canvasRoot);
}
