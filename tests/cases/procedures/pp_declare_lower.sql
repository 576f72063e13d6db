-- note: the moved BEGIN keeps its own letter case
-- call: CALL pp_declare_lower();
CREATE PROCEDURE pp_declare_lower AS
begin
  declare @a int
  set @a = 1
end
