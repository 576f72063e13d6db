-- A small application: a table, procedures, a function and a trigger.
CREATE TABLE dbo.Orders (
    OrderID    int IDENTITY(1,1) PRIMARY KEY,
    CustomerID nchar(5) NOT NULL,
    OrderDate  datetime NOT NULL DEFAULT GETDATE(),
    Total      money NOT NULL DEFAULT 0,
    Shipped    bit NOT NULL DEFAULT 0,
    OrderGuid  uniqueidentifier NOT NULL DEFAULT NEWID()
)
GO

CREATE PROCEDURE dbo.AddOrder
    @CustomerID nchar(5),
    @Total money,
    @OrderID int OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO dbo.Orders (CustomerID, Total) VALUES (@CustomerID, @Total);
    SET @OrderID = SCOPE_IDENTITY();
END
GO

CREATE PROCEDURE dbo.ShipOrder
    @OrderID int
AS
BEGIN
    UPDATE dbo.Orders SET Shipped = 1 WHERE OrderID = @OrderID;
END
GO

CREATE PROCEDURE dbo.CustomerOrders
    @CustomerID nchar(5)
AS
BEGIN
    -- Two result sets: the customer's orders, then the count and sum of those not shipped.
    SET NOCOUNT ON;
    SELECT OrderID, OrderDate, Total, Shipped FROM dbo.Orders WHERE CustomerID = @CustomerID ORDER BY OrderID;
    SELECT COUNT(*) AS Open_Orders, SUM(Total) AS Open_Total FROM dbo.Orders
    WHERE CustomerID = @CustomerID AND Shipped = 0;
END
GO

CREATE FUNCTION dbo.CustomerTotal (@CustomerID nchar(5))
RETURNS money
AS
BEGIN
    DECLARE @Sum money;
    SELECT @Sum = SUM(Total) FROM dbo.Orders WHERE CustomerID = @CustomerID;
    RETURN ISNULL(@Sum, 0);
END
GO

CREATE TRIGGER dbo.OrdersNoNegative ON dbo.Orders
AFTER INSERT, UPDATE
AS
BEGIN
    IF EXISTS (SELECT 1 FROM inserted WHERE Total < 0)
    BEGIN
        RAISERROR('Order total cannot be negative', 16, 1);
        ROLLBACK TRANSACTION;
    END
END
GO
