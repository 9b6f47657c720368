object FactoryTestForm: TFactoryTestForm
  Caption = 'factory'
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object Label1: TLabel
    Caption = 'label'
  end
end
