-- The demo account table: the host's S014 with text columns S014001 ... S014009.
CREATE TABLE S014 (
  S014001 TEXT, S014002 TEXT, S014003 TEXT, S014004 TEXT, S014005 TEXT,
  S014006 TEXT, S014007 TEXT, S014008 TEXT, S014009 TEXT
);
INSERT INTO S014 VALUES ('system', '###@@@&&&', '系统管理员', '', '', '', '', '', '');
INSERT INTO S014 VALUES ('zhangwei', '###@@@&&&', '张伟', '人事部', '', '', '', '出生地？', '上海');
INSERT INTO S014 VALUES ('lina', '###@@@&&&', '李娜', '财务部', '', '', '', '', '');
INSERT INTO S014 VALUES ('wang''s', '###@@@&&&', '王芳', '薪资组', '', '', '', '', '');
