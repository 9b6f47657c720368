inherited FactoryDerivedForm: TFactoryDerivedForm
  Caption = 'derived'
end
