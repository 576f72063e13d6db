create proc r_lower as
begin
  declare @a int
  set @a = 1
end
go
