#pragma once
namespace content {
// "IASController": the persistent object carrying the cross-promotion manager.
void registerAdvertAssets();
}  // namespace content
