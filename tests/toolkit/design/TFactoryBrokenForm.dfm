object FactoryBrokenForm: TFactoryBrokenForm
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object Broken: TNoSuchClass
  end
end
