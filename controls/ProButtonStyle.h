// Whether a button pushes or toggles; the drop-downs' bar buttons and the grid's buttons share it.
#pragma once

enum TProButtonStyle { tasButton, tasCheck };
