object DesignTestForm: TDesignTestForm
  Text = 'embedded'
  object Probe1: TProbe
    First = 3
    Picture = 'DesignTest_Dot.bmp'
  end
end
